// The atlas tool end to end: pictures written on the spot, packed by zl-atlas, read back
// through FrameAtlasStore and drawn, so that trimming offsets and the turn of rotated frames
// are checked against what the engine shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/io/FileSystem.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/media/TextureStore.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SpriteNode.h"
#include "tests/support/TestSupport.h"
#include "tools/atlas/AtlasImage.h"

namespace zl::test {
namespace {

constexpr std::array<uint8_t, 4> kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255};

// A transparent picture with an opaque box at `box`, split into quarters: red top-left, green
// top-right, blue bottom-left, yellow bottom-right (so any turn or mirror shows).
AtlasImage quarterPicture(int width, int height, PixelRect box) {
    AtlasImage image = AtlasImage::blank(width, height);
    for (int y = box.y; y < box.y + box.height; ++y) {
        for (int x = box.x; x < box.x + box.width; ++x) {
            const bool left = x < box.x + box.width / 2, top = y < box.y + box.height / 2;
            const auto& c = top ? (left ? kRed : kGreen) : (left ? kBlue : kYellow);
            std::copy(c.begin(), c.end(), &image.rgba[(size_t(y) * width + x) * 4]);
        }
    }
    return image;
}

struct Result {
    int exitCode;
    std::string output;
};

class AtlasToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileSystem& files = FileSystem::shared();
        files.setResourceRoot(dir.path());
        files.setSearchPaths({""});
        files.setSearchResolutionsOrder({});
        FrameAtlasStore::shared().removeSpriteFrames();
        TextureStore::shared().removeAllTextures();
        TextureStore::shared().setContentScale(1);
    }
    void TearDown() override {
        FrameAtlasStore::shared().removeSpriteFrames();
        TextureStore::shared().removeAllTextures();
        drainAutoreleasePool();
    }

    void writePicture(const std::string& name, const AtlasImage& image) {
        dir.write("src/" + name, "");  // makes the folders
        std::string error;
        ASSERT_TRUE(image.writePng(dir.path() + "src/" + name, error)) << error;
    }

    // Runs zl-atlas on every picture written so far, with `switches` added.
    Result pack(const std::string& switches) {
        std::string pictures;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path() + "src"))
            if (entry.is_regular_file()) pictures += " '" + entry.path().string() + "'";
        const std::string command = std::string(ZL_ATLAS_TOOL) + " --name test --root '" + dir.path() + "src' --out '" +
                                    dir.path() + "pack' " + switches + pictures + " 2>&1";
        Result result{0, ""};
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
        result.exitCode = WEXITSTATUS(pclose(pipe));
        return result;
    }

    // The colour the engine draws at (x, y) points of `frame`'s untrimmed box (y upward), the
    // sprite drawn at one pixel per point over a black target.
    std::array<uint8_t, 4> drawnAt(SpriteFrame* frame, int x, int y) {
        const Size box = frame->getOriginalSizeInPixels();
        std::unique_ptr<Renderer> renderer = Renderer::createHeadless(int(box.width), int(box.height));
        renderer->setContentScale(1);
        renderer->setClearColor({0, 0, 0, 255});
        SpriteNode* sprite = SpriteNode::createWithSpriteFrame(frame);
        sprite->setAnchorPoint({0, 0});
        renderer->beginFrame();
        sprite->visit(*renderer, AffineTransform::identity());
        renderer->endFrame();
        SDL_Surface* s = renderer->readPixels();
        uint8_t r, g, b, a;
        const int row = int(box.height) - 1 - y;
        SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[row * (s->pitch / 4) + x], s->format, &r, &g, &b, &a);
        SDL_FreeSurface(s);
        return {r, g, b, a};
    }

    TempDir dir;
};

TEST_F(AtlasToolTest, FramesReadBackTrimmedAndTurnedAndDrawAsTheirPictures) {
    // A wide and a tall picture take less room when one of them is turned.
    writePicture("wide.png", quarterPicture(64, 20, {3, 2, 50, 12}));
    writePicture("tall.png", quarterPicture(20, 64, {2, 5, 12, 50}));
    writePicture("icons/dot.png", quarterPicture(8, 8, {0, 0, 8, 8}));
    const Result result = pack("--max-size 64");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    ASSERT_TRUE(FrameAtlasStore::shared().addSpriteFramesWithFile("pack/test.plist"));

    struct Expected {
        const char* name;
        Size trimmed, original;
        Vec2 offset;  // trimmed centre from the untrimmed centre, y upward
    };
    const Expected expected[] = {
        {"wide.png", {50, 12}, {64, 20}, {-4, 2}},
        {"tall.png", {12, 50}, {20, 64}, {-2, 2}},
        {"icons/dot.png", {8, 8}, {8, 8}, {0, 0}},
    };
    int turned = 0;
    std::vector<Rect> stored;
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        SpriteFrame* frame = FrameAtlasStore::shared().findSpriteFrame(e.name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getRectInPixels().size, e.trimmed);
        EXPECT_EQ(frame->getOriginalSizeInPixels(), e.original);
        EXPECT_EQ(frame->getOffsetInPixels(), e.offset);
        turned += frame->isRotated();
        const Rect& r = frame->getRectInPixels();
        stored.push_back(frame->isRotated() ? Rect(r.origin.x, r.origin.y, r.size.height, r.size.width) : r);
        EXPECT_LE(stored.back().getMaxX(), 64);
        EXPECT_LE(stored.back().getMaxY(), 64);

        // Each quarter shows where the source picture has it, whatever the packing did.
        const Size& t = e.trimmed;
        const float left = (e.original.width - t.width) / 2 + e.offset.x;
        const float bottom = (e.original.height - t.height) / 2 + e.offset.y;
        const int qx = int(t.width / 4), qy = int(t.height / 4);
        EXPECT_EQ(drawnAt(frame, int(left) + qx, int(bottom) + 3 * qy), kRed);
        EXPECT_EQ(drawnAt(frame, int(left) + 3 * qx, int(bottom) + 3 * qy), kGreen);
        EXPECT_EQ(drawnAt(frame, int(left) + qx, int(bottom) + qy), kBlue);
        EXPECT_EQ(drawnAt(frame, int(left) + 3 * qx, int(bottom) + qy), kYellow);
    }
    EXPECT_EQ(turned, 1);
    // Pieces keep two pixels between them.
    for (size_t i = 0; i < stored.size(); ++i) {
        for (size_t j = i + 1; j < stored.size(); ++j) {
            const Rect a = stored[i], b = stored[j];
            const bool apart = a.getMaxX() + 2 <= b.getMinX() || b.getMaxX() + 2 <= a.getMinX() ||
                               a.getMaxY() + 2 <= b.getMinY() || b.getMaxY() + 2 <= a.getMinY();
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

TEST_F(AtlasToolTest, SwitchesTurnTrimmingAndRotationOff) {
    writePicture("wide.png", quarterPicture(64, 20, {3, 2, 50, 12}));
    writePicture("tall.png", quarterPicture(20, 64, {2, 5, 12, 50}));
    const auto frames = [&](const std::string& switches) {
        FrameAtlasStore::shared().removeSpriteFrames();
        TextureStore::shared().removeAllTextures();
        const Result result = pack(switches);
        EXPECT_EQ(result.exitCode, 0) << switches << ": " << result.output;
        EXPECT_TRUE(FrameAtlasStore::shared().addSpriteFramesWithFile("pack/test.plist")) << switches;
        int turned = 0;
        for (const char* name : {"wide.png", "tall.png"}) {
            SpriteFrame* frame = FrameAtlasStore::shared().findSpriteFrame(name);
            if (!frame) continue;
            turned += frame->isRotated();
            EXPECT_EQ(frame->getRectInPixels().size, frame->getOriginalSizeInPixels()) << name << " kept whole";
            EXPECT_EQ(frame->getOffsetInPixels(), Vec2(0, 0)) << name;
        }
        return turned;
    };
    dir.write("options", "no-trim\nno-rotate\n");
    EXPECT_EQ(frames("--options '" + dir.path() + "options'"), 0);
    // Untrimmed, the pair fits 64 × 64 only with one of them turned ...
    EXPECT_EQ(frames("--no-trim --max-size 64"), 1);
    // ... so without turning it does not fit at all.
    EXPECT_EQ(pack("--no-trim --no-rotate --max-size 64").exitCode, 1);
}

TEST_F(AtlasToolTest, PicturesThatCannotFitFailWithAClearMessageAndNoAtlas) {
    struct Case {
        int pictures, side, maxSize;
        const char* message;
    };
    const Case cases[] = {
        {1, 40, 32, "test: big0.png (40 x 40 pixels) is larger than 32 x 32"},
        {5, 20, 48, "test: its 5 pictures do not fit in 48 x 48 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::filesystem::remove_all(dir.path() + "src");
        for (int i = 0; i < c.pictures; ++i)
            writePicture("big" + std::to_string(i) + ".png", quarterPicture(c.side, c.side, {0, 0, c.side, c.side}));
        const Result result = pack("--max-size " + std::to_string(c.maxSize));
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "pack/test.plist"));
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "pack/test.png"));
    }
}

}  // namespace
}  // namespace zl::test
