// The built content pack, read back the way the game reads it: the search directories the game
// installs, bare file names where the code uses them, and the engine's own readers.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Content.h"
#include "app/ContentDirectories.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "platform/media/AudioFile.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/media/TextureStore.h"
#include "platform/render/AtlasParticleSystem.h"
#define STB_VORBIS_HEADER_ONLY
#include "stb_vorbis.h"  // decoding the shipped OGG files
#include "tests/support/TestSupport.h"
#include "tools/atlas/AtlasImage.h"

namespace zl::test {
namespace {

namespace fs = std::filesystem;

const std::string kPack = ZL_CONTENT_PACK;
const char* const kThemes[] = {"forest", "cloudislands", "desert", "megamode"};

std::string payload(const std::string& id) { return "dlc/payloads/com.fernwick.zorblift2." + id; }

class ContentPackTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileSystem& files = FileSystem::shared();
        files.setResourceRoot(kPack);
        std::vector<std::string> directories = gameSearchDirectories();
        directories.push_back("");
        files.setSearchPaths(directories);
        files.setSearchResolutionsOrder(gameSearchSubDirectories());
        FrameAtlasStore::shared().removeSpriteFrames();
        TextureStore::shared().removeAllTextures();
        TextureStore::shared().setContentScale(2);
    }
    void TearDown() override {
        FrameAtlasStore::shared().removeSpriteFrames();
        TextureStore::shared().removeAllTextures();
        drainAutoreleasePool();
    }
    std::string contentPath(SkuType kind, const std::string& name) {
        String* path = Content::sharedInstance()->getSpecifiledContentPath(kind, name);
        return path ? path->text() : "";
    }
};

TEST_F(ContentPackTest, AtlasesTheCodeNamesReadBackWithTheFramesItAsksFor) {
    FrameAtlasStore& atlases = FrameAtlasStore::shared();
    // The loader adds the shared atlases by bare name, the game scene through the texture kind.
    for (const char* atlas : {"gui-s9.plist", "gui-atlas.plist", "particles.plist"})
        EXPECT_TRUE(atlases.addSpriteFramesWithFile(atlas)) << atlas;
    EXPECT_TRUE(atlases.addSpriteFramesWithFile(contentPath(SkuType::Textures, "gamelayerobjects.plist")));
    for (const char* frame : {"fern-ly.png", "go.png", "Number_1.png", "Number_2.png", "Number_3.png",
                              "howtoplay-arrows.png", "howtoplay-phone.png", "Teaching/hand02.png",
                              "Teaching/frame02.png", "monster_zadeziv.png", "monster_secret.png",
                              "zadeziv-idle-1.png", "platform-solid.png", "coin-1x-1.png", "token-red-1.png",
                              "enemy-spike-1.png", "powerup-shield.png", "shield-bubble-1.png", "particle-star.png"})
        EXPECT_NE(atlases.findSpriteFrame(frame), nullptr) << frame;

    // Nine-slice frames take their insets from their whole size: they are kept whole and upright.
    const Dictionary* s9 = Dictionary::createWithContentsOfFile(FileSystem::shared().fullPathForFilename("gui-s9.plist"));
    ASSERT_NE(s9, nullptr);
    for (const auto& [name, entry] : *s9->dictionaryForKey("frames")) {
        SpriteFrame* frame = atlases.findSpriteFrame(name);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_FALSE(frame->isRotated()) << name;
        EXPECT_EQ(frame->getRectInPixels().size, frame->getOriginalSizeInPixels()) << name;
    }
}

TEST_F(ContentPackTest, EveryParticleListLoadsWithItsPictureFromTheParticleAtlas) {
    ASSERT_TRUE(FrameAtlasStore::shared().addSpriteFramesWithFile("particles.plist"));
    const Texture* atlas = FrameAtlasStore::shared().findSpriteFrame("particle-glow.png")->getTexture();
    int lists = 0;
    for (const auto& entry : fs::directory_iterator(kPack + "/" + payload("pfx.game"))) {
        SCOPED_TRACE(entry.path().filename().string());
        AtlasParticleSystem* system = AtlasParticleSystem::create(entry.path().string());
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getTexture(), atlas);
        ++lists;
    }
    EXPECT_GE(lists, 6);

    // Every system the launch list prepares is a list of the particle payload.
    const Dictionary* launch = Dictionary::createWithContentsOfFile(FileSystem::shared().fullPathForFilename("launch-game.plist"));
    ASSERT_NE(launch, nullptr);
    const Array* particles = launch->arrayForKey("particle");
    ASSERT_NE(particles, nullptr);
    for (size_t i = 0; i < particles->count(); ++i) {
        const auto* item = dynamic_cast<const Dictionary*>(particles->objectAtIndex(i));
        ASSERT_NE(item, nullptr);
        const std::string file = contentPath(SkuType::Particles, item->valueForKey("particle")->text());
        EXPECT_TRUE(FileSystem::shared().isFileExist(file)) << file;
        EXPECT_GT(item->valueForKey("count")->intValue(), 0) << file;
    }
}

TEST_F(ContentPackTest, SoundsTheCodeNamesResolveAndDecode) {
    std::vector<std::string> names = {"ui-button-tap.aac", "mainmenu.aac", "gameover.aac",
                                      contentPath(SkuType::SoundEffects, "sfx-player-enemyhit.aac"),
                                      contentPath(SkuType::SoundEffects, "sfx-player-hurt01.aac"),
                                      payload("sfx.game") + "/sfx-fernly-go.aif"};
    for (const char* theme : kThemes) names.push_back(payload(std::string("theme.") + theme) + "/music/game.aac");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string file = resolveAudioFile(name);
        ASSERT_FALSE(file.empty());
        int channels = 0, rate = 0;
        short* samples = nullptr;
        const int frames = stb_vorbis_decode_filename(file.c_str(), &channels, &rate, &samples);
        EXPECT_GT(frames, rate / 20) << "shorter than 50 ms";
        free(samples);
    }
}

TEST_F(ContentPackTest, FontLocalizationAndLoosePicturesAreWhereTheCodeLooks) {
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont(FileSystem::shared().fullPathForFilename("Saycheez-Regular.ttf").c_str(), 14);
    EXPECT_NE(font, nullptr) << TTF_GetError();
    if (font) TTF_CloseFont(font);
    TTF_Quit();

    const Dictionary* strings =
        Dictionary::createWithContentsOfFile(FileSystem::shared().fullPathForFilename("dlc/Localization/Localizable-en.plist"));
    ASSERT_NE(strings, nullptr);
    EXPECT_EQ(strings->valueForKey("UI_MAXED")->text(), "MAXED");

    const std::string character = "com.fernwick.zorblift2.char.zadeziv";
    for (const std::string& name : {std::string("Wexo1Games-Logo-2013.png"), std::string("splash.png"),
                                   std::string("labelatlas.png"), character + "/character.png",
                                   "dlc/store-payloads/" + character + "/" + character + ".png"}) {
        std::string problem;
        EXPECT_NE(TextureStore::shared().addImage(name, problem), nullptr) << name << ": " << problem;
    }
    // The score digits are cells of 10 x 13 pixels from "." to ":".
    Texture* digits = TextureStore::shared().addImage("labelatlas.png");
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getPixelsWide(), 10 * (':' - '.' + 1));
    EXPECT_EQ(digits->getPixelsHigh(), 13);
}

TEST_F(ContentPackTest, ThemeLayersFillTheWidthAndRepeatUpwardWithoutASeam) {
    for (const char* theme : kThemes) {
        for (const char* layer : {"bg-sky.png", "bg-far.png", "bg-near.png"}) {
            const std::string path = kPack + "/" + payload(std::string("theme.") + theme) + "/" + layer;
            SCOPED_TRACE(path);
            AtlasImage image;
            std::string error;
            ASSERT_TRUE(AtlasImage::read(path, image, error)) << error;
            EXPECT_EQ(image.width, 640);
            // The top row continues the bottom one. A slanted edge moves by a fraction of a
            // pixel from one row to the next, so a pixel need only lie within what its
            // neighbours in the bottom row span; a few antialiased edge pixels may still stray.
            const auto at = [&](int row, int x, int channel) { return int(image.rgba[(size_t(row) * image.width + x) * 4 + channel]); };
            int stray = 0;
            for (int x = 1; x + 1 < image.width; ++x) {
                int off = 0;
                for (int c = 0; c < 4; ++c) {
                    const int a = at(image.height - 1, x - 1, c), b = at(image.height - 1, x, c), d = at(image.height - 1, x + 1, c);
                    const int top = at(0, x, c);
                    off = std::max({off, std::min({a, b, d}) - top, top - std::max({a, b, d})});
                }
                stray += off > 16;
            }
            EXPECT_LE(stray, image.width / 100);
        }
    }
}

// The player can always climb: a bounce off a ledge lifts its feet about 176 points, so the
// ledges of a pattern, and the last of one pattern and the first of the next (which starts
// "distance-between-patterns" above the previous one's highest object), are never further apart
// than that with some room to spare. Fake ledges are no step, and one-bounce ledges are none
// once broken: a player who falls back under one must still find a way up.
TEST_F(ContentPackTest, EveryPatternOfTheWorldCanBeClimbed) {
    constexpr float kReach = 150;  // points
    const std::string world = payload("world.prima");
    const Dictionary* definition = Dictionary::createWithContentsOfFile(kPack + "/" + world + "/world.plist");
    ASSERT_NE(definition, nullptr);
    const float spacing = definition->valueForKey("distance-between-patterns")->floatValue();
    const auto isLedge = [](const std::string& type) {
        return type.rfind("platform", 0) == 0 && type != "platform-fake" && type != "platform-onebounce";
    };

    std::vector<std::string> files{definition->valueForKey("start-pattern")->text()};
    for (const RefPtr<Ref>& tier : *definition->arrayForKey("pattern-difficulties")) {
        for (const RefPtr<Ref>& name : *definition->arrayForKey(static_cast<String*>(tier.get())->text()))
            files.push_back(static_cast<String*>(name.get())->text());
    }
    float lowestFirstLedge = 0;  // the worst start of a next pattern
    std::vector<std::pair<std::string, float>> tops;  // file, from its highest ledge to where the next starts
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const Dictionary* pattern = Dictionary::createWithContentsOfFile(kPack + "/" + world + "/patterns/" + file);
        ASSERT_NE(pattern, nullptr);
        std::vector<float> ledges;
        float top = 0;
        for (const RefPtr<Ref>& group : *pattern->arrayForKey("groups")) {
            const Array* objects = static_cast<Dictionary*>(group.get())->arrayForKey("objects");
            if (!objects) continue;
            for (const RefPtr<Ref>& item : *objects) {
                const Dictionary* object = static_cast<Dictionary*>(item.get());
                const float y = object->valueForKey("y")->floatValue();
                top = std::max(top, y);
                if (isLedge(object->valueForKey("type")->text())) ledges.push_back(y);
            }
        }
        ASSERT_FALSE(ledges.empty());
        std::sort(ledges.begin(), ledges.end());
        for (size_t i = 1; i < ledges.size(); ++i) EXPECT_LE(ledges[i] - ledges[i - 1], kReach) << "above the ledge at " << ledges[i - 1];
        if (file != files.front()) lowestFirstLedge = std::max(lowestFirstLedge, ledges.front());
        tops.emplace_back(file, top - ledges.back() + spacing);
    }
    for (const auto& [file, gap] : tops) EXPECT_LE(gap + lowestFirstLedge, kReach) << file << ": to the next pattern";
}

}  // namespace
}  // namespace zl::test
