// SpriteNode's picture data (frames, trimming, rotation, mirroring) and frame animation.
#include <SDL.h>

#include "platform/base/Log.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/scene/Animation.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/InstantActions.h"
#include "platform/scene/SpriteNode.h"
#include "tests/platform/scene/NodeTestSupport.h"

namespace zl {
namespace {

class SpriteNodeTest : public test::EngineTest {
protected:
    /// A blank texture of `w` × `h` pixels at content scale 2 (so half that in points).
    static Texture* texture(int w = 128, int h = 64) {
        return Texture::createWithSurface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), "", 2);
    }
    /// A frame of `texture` at x (pixels), 8 × 8 pixels, untrimmed.
    static SpriteFrame* frameAt(Texture* t, float x) { return SpriteFrame::create(t, Rect(x, 0, 8, 8), false, {}, {8, 8}); }
};

TEST_F(SpriteNodeTest, AWholeTextureIsShownAtItsSizeInPoints) {
    SpriteNode* sprite = SpriteNode::createWithTexture(texture());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(64, 32));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 64, 32));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getBlendFunc(), (BlendFunc{1, 0x0303}));
    EXPECT_EQ(SpriteNode::createWithTexture(nullptr), nullptr);

    SpriteNode* part = SpriteNode::createWithTexture(texture(), Rect(4, 4, 10, 6));
    EXPECT_EQ(part->getContentSize(), Size(10, 6));
    EXPECT_EQ(part->getOffsetPosition(), Vec2(0, 0));
}

TEST_F(SpriteNodeTest, ATrimmedRotatedFrameKeepsItsUntrimmedBoxAndOffset) {
    // Upright 60 × 40 px = 30 × 20 points (turned in the texture, where it occupies 40 × 60 px),
    // trimmed out of 80 × 50 px = 40 × 25 points, its centre moved by (4, -2) px = (2, -1) points.
    Texture* t = texture();
    SpriteFrame* frame = SpriteFrame::create(t, Rect(10, 20, 60, 40), true, {4, -2}, {80, 50});
    SpriteNode* sprite = SpriteNode::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 25));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    EXPECT_EQ(sprite->getTextureRect(), Rect(5, 10, 30, 20));
    EXPECT_EQ(sprite->getPictureSize(), Size(30, 20));
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(7, 1.5f));
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    EXPECT_EQ(sprite->getDisplayFrame(), frame);

    sprite->setFlipX(true);  // the offset mirrors with the picture
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(3, 1.5f));
    sprite->setFlipY(true);
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(3, 3.5f));
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));  // mirroring does not change the frame

    sprite->setTextureRect(Rect(0, 0, 4, 4));
    EXPECT_FALSE(sprite->isFrameDisplayed(frame));
    SpriteFrame* described = sprite->getDisplayFrame();
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(described->getRectInPixels(), Rect(0, 0, 8, 8));
    EXPECT_TRUE(sprite->isFrameDisplayed(described));
}

TEST_F(SpriteNodeTest, FramesByNameComeFromTheAtlasStore) {
    FrameAtlasStore::shared().addSpriteFrame(frameAt(texture(), 16), "sprite-test-frame.png");
    SpriteNode* sprite = SpriteNode::createWithSpriteFrameName("sprite-test-frame.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTextureRect(), Rect(8, 0, 4, 4));
    FrameAtlasStore::shared().removeSpriteFrameByName("sprite-test-frame.png");

    LogCapture capture;
    EXPECT_EQ(SpriteNode::createWithSpriteFrameName("sprite-test-frame.png"), nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(SpriteNodeTest, FlipActionsMirrorSpritesAndLeaveOtherNodesAlone) {
    SpriteNode* sprite = SpriteNode::createWithTexture(texture());
    RefPtr<FlipX> flipX = FlipX::create(true);
    flipX->startWithTarget(sprite);
    flipX->update(1);
    RefPtr<FlipY> flipY = FlipY::create(true);
    flipY->startWithTarget(sprite);
    flipY->update(1);
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_TRUE(sprite->isFlipY());
    RefPtr<FlipX> back = flipX->reverse();
    back->startWithTarget(sprite);
    back->update(1);
    EXPECT_FALSE(sprite->isFlipX());

    RefPtr<Node> plain = Node::create();
    flipX->startWithTarget(plain);
    flipX->update(1);  // nothing to mirror
}

TEST_F(SpriteNodeTest, AnimateShowsEachFrameWhenItsTimeComesAndCanRestoreTheOriginal) {
    Texture* t = texture();
    SpriteFrame* original = frameAt(t, 0);
    SpriteFrame* frames[3] = {frameAt(t, 8), frameAt(t, 16), frameAt(t, 24)};
    SpriteNode* sprite = SpriteNode::createWithSpriteFrame(original);
    runningRoot()->addChild(sprite);

    Animation* animation = Animation::create();
    animation->addSpriteFrame(frames[0]);
    animation->addSpriteFrame(frames[1], 2);  // stays two units
    animation->addSpriteFrame(frames[2]);
    animation->setDelayPerUnit(0.1f);
    animation->setLoops(2);
    animation->setRestoreOriginalFrame(true);
    Animate* animate = Animate::create(animation);
    EXPECT_NEAR(animate->getDuration(), 0.8f, 1e-6f);
    sprite->runAction(animate);

    // Frames start at 0, 0.1 and 0.3 s of each loop; the second loop begins at 0.4 s.
    runFrames(1, 0.1f);  // the first step counts no time
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[0]));
    runFrames(1, 0.05f);
    const int shownAt[] = {1, 1, 2, 0, 1, 1, 2};  // at 0.15, 0.25 ... 0.75 s
    for (int i = 0; i < 7; ++i) {
        runFrames(1, 0.1f);
        EXPECT_TRUE(sprite->isFrameDisplayed(frames[shownAt[i]])) << "at " << 0.15f + 0.1f * i << " s";
    }
    runFrames(1, 0.1f);  // the end: the original frame comes back
    EXPECT_TRUE(sprite->isFrameDisplayed(original));
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);

    // A long step lands on the frame then due; reversed plays the frames backwards.
    RefPtr<Animate> reversed = Animate::create(animation)->reverse();
    reversed->startWithTarget(sprite);
    reversed->update(0.2f);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[1]));
    reversed->update(0.45f);  // 0.9 of the first loop
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[0]));
}

TEST_F(SpriteNodeTest, ALoopingFlippedAnimationRunsAsObjectsBuildThem) {
    Texture* t = texture();
    SpriteNode* sprite = SpriteNode::createWithSpriteFrame(frameAt(t, 0));
    runningRoot()->addChild(sprite);
    std::vector<SpriteFrame*> list = {frameAt(t, 8), frameAt(t, 16)};
    Animation* animation = Animation::createWithSpriteFrames(list, 0.1f);
    sprite->runAction(RepeatForever::create(Sequence::create({FlipX::create(true), Animate::create(animation)})));
    runFrames(1, 0.05f);
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_TRUE(sprite->isFrameDisplayed(list[0]));
    sprite->setFlipX(false);
    runFrames(1, 0.15f);  // 0.15 s: the second frame
    EXPECT_TRUE(sprite->isFrameDisplayed(list[1]));
    runFrames(1, 0.1f);  // 0.25 s: the next round, 0.05 s in, flips again and shows the first frame
    EXPECT_TRUE(sprite->isFrameDisplayed(list[0]));
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_EQ(sprite->numberOfRunningActions(), 1u);
}

}  // namespace
}  // namespace zl
