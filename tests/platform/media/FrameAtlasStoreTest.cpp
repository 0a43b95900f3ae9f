/*
 * Checks how atlas property lists become named sprite frames, and how the small brace texts inside
 * them are parsed. A test writes PNG pictures and copies atlas fixtures into a temporary content
 * directory, adds an atlas through the shared FrameAtlasStore, then looks frames up by name and
 * compares their geometry or identity. The frame store and the texture store both outlive a single
 * call, so what is already loaded decides whether an atlas is read again. Pictures differ in size
 * where a test must tell which one was picked.
 */
#include "platform/media/FrameAtlasStore.h"

#include "platform/base/Log.h"
#include "platform/media/GeometryText.h"
#include "tests/platform/media/MediaTestSupport.h"

namespace zl::test {
namespace {

class FrameAtlasStoreTest : public MediaTest {
protected:
    /// Copies the atlas fixture `name` into the content directory at `relative`.
    std::string installAtlas(const std::string& name, const std::string& relative) {
        const std::string text = FileSystem::shared().getStringFromFile(fixturePath("media/" + name));
        // Names a missing or empty fixture here, before it can show up as a puzzling parse
        // failure. ASSERT_FALSE can't be used, since it returns without a value and this function
        // returns a string.
        EXPECT_FALSE(text.empty()) << name;
        return dir.write(relative, text);
    }
    FrameAtlasStore& atlases = FrameAtlasStore::shared();
};

TEST(GeometryTextTest, ReadsBraceTextsAndRejectsBrokenOnes) {
    Rect rect;
    EXPECT_TRUE(parseRectText("{{2,4},{20,10}}", rect));
    EXPECT_EQ(rect, Rect(2, 4, 20, 10));
    // Blanks may stand around braces and numbers, and exponents are accepted: 3e1 is read as 30.
    EXPECT_TRUE(parseRectText(" { {-1.5, 0} , {3e1,4} } ", rect));
    EXPECT_EQ(rect, Rect(-1.5f, 0, 30, 4));
    Vec2 point;
    EXPECT_TRUE(parsePointText("{1,-2}", point));
    EXPECT_EQ(point, Vec2(1, -2));
    Size size;
    EXPECT_TRUE(parseSizeText("{24, 16}", size));
    EXPECT_EQ(size, Size(24, 16));

    // Among these are a missing number, an unclosed brace, text after the end, missing outer
    // braces, one number too many, a wrong separator and a NaN.
    for (const char* broken : {"", "{{0,0},{4}}", "{{0,0},{4,4}", "{{0,0},{4,4}}x", "{{a,0},{4,4}}", "{0,0},{4,4}",
                               "{{0,0},{4,4,4}}", "{{0,0};{4,4}}", "{{0,0},{4,nan}}"}) {
        // A marker value shows whether a failed parse touched its output. "{{0,0},{4}}" has a good
        // origin before the fault, and even that must not reach the rectangle.
        rect = Rect(9, 9, 9, 9);
        EXPECT_FALSE(parseRectText(broken, rect)) << broken;
        EXPECT_EQ(rect, Rect(9, 9, 9, 9)) << "changed by " << broken;
    }
    EXPECT_FALSE(parsePointText("{1}", point));
    EXPECT_FALSE(parsePointText("{1,2", point));
    EXPECT_FALSE(parseSizeText("1,2", size));
}

TEST_F(FrameAtlasStoreTest, ReadsEachFormatInPixelsAndPoints) {
    writePng(dir, "atlas.png", 64, 32);
    writePng(dir, "format0.png", 32, 32);  // format 0 names no picture: the atlas's own name
    TextureStore::shared().setContentScale(2);
    struct Case {
        const char* atlas;
        const char* picture;
        const char* frame;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
    };
    const Case cases[] = {
        {"format0.plist", "format0.png", "trimmed.png", {1, 2, 10, 12}, false, {0.5f, -1}, {12, 14}},
        {"format2.plist", "atlas.png", "hero.png", {2, 4, 20, 10}, true, {1, -2}, {24, 16}},
        {"format2.plist", "atlas.png", "plain.png", {30, 0, 8, 8}, false, {0, 0}, {8, 8}},
        {"format3.plist", "atlas.png", "coin.png", {10, 20, 6, 8}, true, {-1, 1}, {8, 10}},
    };
    // format2.plist comes up twice; adding an atlas that is already loaded also returns true, so
    // both of its rows can share the loop.
    for (const Case& c : cases) {
        installAtlas(c.atlas, c.atlas);
        ASSERT_TRUE(atlases.addSpriteFramesWithFile(c.atlas)) << c.atlas;
        SpriteFrame* frame = atlases.spriteFrameByName(c.frame);
        ASSERT_NE(frame, nullptr) << c.frame;
        EXPECT_EQ(frame->getTexture(), TextureStore::shared().textureForKey(c.picture)) << c.frame;
        EXPECT_EQ(frame->getRectInPixels(), c.rect) << c.frame;
        EXPECT_EQ(frame->isRotated(), c.rotated) << c.frame;
        EXPECT_EQ(frame->getOffsetInPixels(), c.offset) << c.frame;
        EXPECT_EQ(frame->getOriginalSizeInPixels(), c.original) << c.frame;
        // Content scale 2: points are half the pixels.
        EXPECT_EQ(frame->getRect(), Rect(c.rect.origin / 2, c.rect.size * 0.5f)) << c.frame;
        EXPECT_EQ(frame->getOffset(), c.offset / 2) << c.frame;
        EXPECT_EQ(frame->getOriginalSize(), c.original * 0.5f) << c.frame;
    }
}

// The widths tell the pictures apart: 64 is the one beside the first atlas, 8 the one in the
// content root, 16 the one named by the caller.
TEST_F(FrameAtlasStoreTest, PictureIsLookedForBesideTheAtlasFirst) {
    writePng(dir, "atlas.png", 8, 8);            // found through the search
    writePng(dir, "atlases/atlas.png", 64, 32);  // beside the first atlas
    writePng(dir, "other.png", 16, 16);
    installAtlas("format2.plist", "atlases/format2.plist");
    installAtlas("format3.plist", "elsewhere/format3.plist");

    ASSERT_TRUE(atlases.addSpriteFramesWithFile("atlases/format2.plist"));
    EXPECT_EQ(atlases.spriteFrameByName("hero.png")->getTexture()->getPixelsWide(), 64);
    // No atlas.png lies in "elsewhere", so the lookup falls back to the search and finds the small
    // one.
    ASSERT_TRUE(atlases.addSpriteFramesWithFile("elsewhere/format3.plist"));
    EXPECT_EQ(atlases.spriteFrameByName("coin.png")->getTexture()->getPixelsWide(), 8);

    // A picture named by the caller wins over the atlas's own.
    atlases.removeSpriteFrames();
    // The frames had to be removed first: an atlas that is still loaded is not read again, and the
    // new picture name would have no effect.
    ASSERT_TRUE(atlases.addSpriteFramesWithFile("atlases/format2.plist", "other.png"));
    EXPECT_EQ(atlases.spriteFrameByName("hero.png")->getTexture()->getPixelsWide(), 16);
}

TEST_F(FrameAtlasStoreTest, AliasesFindTheFrameAndGoWithIt) {
    writePng(dir, "atlas.png", 64, 32);
    installAtlas("format3.plist", "format3.plist");
    ASSERT_TRUE(atlases.addSpriteFramesWithFile("format3.plist"));
    SpriteFrame* coin = atlases.spriteFrameByName("coin.png");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(atlases.spriteFrameByName("coin-gold.png"), coin);
    EXPECT_EQ(atlases.spriteFrameByName("coin-spin-0.png"), coin);
    // Three names lead to this frame, yet it counts once: aliases are not frames of their own.
    EXPECT_EQ(atlases.count(), 1u);

    // Removing by an alias removes the frame and its other aliases.
    atlases.removeSpriteFrameByName("coin-gold.png");
    // From here on the pointer `coin` must not be followed, because the store has let go of the
    // frame.
    LogCapture logs;
    EXPECT_EQ(atlases.spriteFrameByName("coin.png"), nullptr);
    EXPECT_EQ(atlases.spriteFrameByName("coin-spin-0.png"), nullptr);
    // Each failed lookup logs the name that was asked for. Neither name contains the other, so the
    // two counts don't mix.
    EXPECT_EQ(logs.count("coin.png"), 1u);
    EXPECT_EQ(logs.count("coin-spin-0.png"), 1u);

    // The atlas lost a frame, so adding it again brings the frame back.
    ASSERT_TRUE(atlases.addSpriteFramesWithFile("format3.plist"));
    EXPECT_NE(atlases.spriteFrameByName("coin-gold.png"), nullptr);
}

TEST_F(FrameAtlasStoreTest, AnAtlasIsReadOnceUntilItsFramesAreRemoved) {
    writePng(dir, "atlas.png", 64, 32);
    installAtlas("format2.plist", "format2.plist");
    ASSERT_TRUE(atlases.addSpriteFramesWithFile("format2.plist"));
    // Holding the old frame keeps its address in use. Without that, a frame read later could land
    // at the same address and the pointer comparisons below would prove nothing.
    RefPtr<SpriteFrame> hero = atlases.spriteFrameByName("hero.png");
    ASSERT_TRUE(atlases.addSpriteFramesWithFile("format2.plist"));
    EXPECT_EQ(atlases.spriteFrameByName("hero.png"), hero.get()) << "the atlas was read again";

    // A frame added by hand under another name stays when the atlas's frames are removed.
    atlases.addSpriteFrame(hero, "hero-copy");
    atlases.removeSpriteFramesFromFile("format2.plist");
    // Removal goes by name, not by object: "hero.png" and "plain.png" are gone, while "hero-copy"
    // still leads to the very same frame.
    EXPECT_EQ(atlases.count(), 1u);
    EXPECT_EQ(atlases.spriteFrameByName("hero-copy"), hero.get());

    ASSERT_TRUE(atlases.addSpriteFramesWithFile("format2.plist"));
    SpriteFrame* again = atlases.spriteFrameByName("hero.png");
    ASSERT_NE(again, nullptr);
    // A new object with the same rectangle means the file really was read again.
    EXPECT_NE(again, hero.get());
    EXPECT_EQ(again->getRectInPixels(), hero->getRectInPixels());
}

TEST_F(FrameAtlasStoreTest, RemovingUnusedFramesKeepsRetainedOnes) {
    writePng(dir, "atlas.png", 64, 32);
    installAtlas("format2.plist", "format2.plist");
    ASSERT_TRUE(atlases.addSpriteFramesWithFile("format2.plist"));
    RefPtr<SpriteFrame> hero = atlases.spriteFrameByName("hero.png");
    // References waiting in the autorelease pool would count as uses, and plain.png would then
    // look as if someone still needed it.
    drainAutoreleasePool();

    atlases.removeUnusedSpriteFrames();
    // Only hero.png is left, held by the RefPtr above; plain.png had no owner besides the store.
    EXPECT_EQ(atlases.count(), 1u);
    EXPECT_EQ(atlases.spriteFrameByName("hero.png"), hero.get());

    // The atlas texture is still held by the kept frame, so it survives a texture purge.
    TextureStore::shared().removeUnusedTextures();
    EXPECT_NE(TextureStore::shared().textureForKey("atlas.png"), nullptr);

    // The dropped frame comes back when the atlas is added again.
    ASSERT_TRUE(atlases.addSpriteFramesWithFile("format2.plist"));
    // Losing one frame is enough for the atlas to be read again, even though hero.png never left
    // the store.
    EXPECT_NE(atlases.spriteFrameByName("plain.png"), nullptr);

    // Unlike the removal of unused frames, this one empties the store even of frames held
    // elsewhere; `hero` itself stays alive through its RefPtr.
    atlases.removeSpriteFrames();
    EXPECT_EQ(atlases.count(), 0u);
}

TEST_F(FrameAtlasStoreTest, BrokenAtlasesGiveOneLogLineAndAddNothingBroken) {
    writePng(dir, "atlas.png", 64, 32);
    struct Case {
        const char* atlas;
        bool added;
        const char* problem;  // a fragment of the log line
        size_t frames;
    };
    // One bad frame doesn't spoil an atlas: broken-rectangle.plist still counts as added, with its
    // good frame kept and the bad one logged. The other four add nothing.
    const Case cases[] = {
        {"not-a-dictionary.plist", false, "not a dictionary", 0},
        {"no-frames.plist", false, "\"frames\"", 0},
        {"missing-texture.plist", false, "nowhere.png", 0},
        {"absent.plist", false, "no such file", 0},
        {"broken-rectangle.plist", true, "bad.png", 1},  // last: its good frame is checked below
    };
    for (const Case& c : cases) {
        // Starts each case from an empty store, so the frame count belongs to that case alone.
        atlases.removeSpriteFrames();
        // absent.plist has no fixture on purpose; installing it would fail the check in
        // installAtlas before the store was even asked.
        if (FileSystem::shared().isFileExist(fixturePath(std::string("media/") + c.atlas))) installAtlas(c.atlas, c.atlas);
        LogCapture logs;
        EXPECT_EQ(atlases.addSpriteFramesWithFile(c.atlas), c.added) << c.atlas;
        // An ASSERT, because the next lines read lines()[0]. With exactly one line logged, the
        // atlas name and the problem must both stand in it.
        ASSERT_EQ(logs.lines().size(), 1u) << c.atlas;
        EXPECT_EQ(logs.count(c.atlas), 1u) << logs.lines()[0];
        EXPECT_EQ(logs.count(c.problem), 1u) << logs.lines()[0];
        EXPECT_EQ(atlases.count(), c.frames) << c.atlas;
    }
    EXPECT_NE(atlases.spriteFrameByName("good.png"), nullptr);
}

}  // namespace
}  // namespace zl::test
