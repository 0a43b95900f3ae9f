// The camera: the tracked position, the offset, the run's bounds, the one-sixth step, pausing
// and resuming the tracking, and the on-screen test at the view's edges.
#include "tests/world/RunTestSupport.h"

#include <limits>

#include "platform/base/Array.h"
#include "platform/events/NotificationHub.h"
#include "world/GameCamera.h"
#include "world/GameCameraBounds.h"

namespace zl::test {
namespace {

// Checks how the camera turns its targets into a position for the world. The targets' average,
// less half the window, gives the wanted position; the offset and, when switched on, the bounds
// are applied to it, and each update moves the camera part of the way there and hands the result
// to the world. The camera is a shared instance, so SetUp gives it the new world and clears
// offset, bounds and targets that an earlier test may have left.
class GameCameraTest : public ObjectWorldTest {
protected:
    void SetUp() override {
        ObjectWorldTest::SetUp();
        setWindow(320, 480);
        define("thing", plainDef());
        camera = GameCamera::sharedInstance();
        camera->setupWithWorld(world.get());
        camera->setOffset(Vec2());
        camera->setUseBounds(false);
        camera->removeAllTargetObjects();
    }
    void TearDown() override {
        // The shared camera outlives the fixture, so it has to let go of the world before the base
        // tears it down.
        camera->setupWithWorld(nullptr);
        ObjectWorldTest::TearDown();
    }
    GameCamera* camera = nullptr;
};

TEST_F(GameCameraTest, TracksTheTargetAndAddsTheOffset) {
    // Half of the 320 by 480 window is taken off: (160 - 160, 1240 - 240) gives (0, 1000).
    camera->addTargetObject(spawn("thing", 160, 1240));
    EXPECT_EQ(camera->getCameraTargetPosition(), Vec2(0, 1000));
    camera->setOffset(Vec2(0, 100));
    camera->setCameraSpeed(1000);  // dt x speed = 1: lands on the target in one step
    camera->update(0.001f);
    EXPECT_EQ(camera->getTarget(), Vec2(0, 1100));
    EXPECT_NEAR(camera->getPosition().y, 1100, 1e-3);
    EXPECT_EQ(world->getCameraCenter(), camera->getPosition());  // applied to the world
}

TEST_F(GameCameraTest, AverageOfTargetsOnAScaledWorld) {
    // The objects average (200, 300), which the scale of 1.5 turns into (300, 450). The expected
    // result is about (93.3, 140).
    world->setScale(1.5f);
    camera->addTargetObject(spawn("thing", 100, 100));
    camera->addTargetObject(spawn("thing", 300, 500));
    // Average world position (300, 450) after the scale; centred and divided by the scale.
    const Vec2 p = camera->getCameraTargetPosition();
    EXPECT_NEAR(p.x, (300 - 160) / 1.5f, 1e-3);
    EXPECT_NEAR(p.y, (450 - 240) / 1.5f, 1e-3);
}

TEST_F(GameCameraTest, StepClosesASixthOfTheGapAtSixtyFrames) {
    camera->addTargetObject(spawn("thing", 160, 240 + 60));
    // A step is dt times the speed, so a sixth of the gap in 1/60 s means a speed of 10.
    camera->update(1.0f / 60);
    EXPECT_NEAR(camera->getPosition().y, 10, 1e-4);  // 60 -> 50 left
    camera->update(1.0f / 60);
    EXPECT_NEAR(60 - camera->getPosition().y, 50.0f * 5 / 6, 1e-3);
}

TEST_F(GameCameraTest, RunBoundsHoldXAtZeroAndYAboveZero) {
    // The infinite limit leaves the top open, while x is held at 0 from both sides. The first
    // target asks for (740, -740) and is held at (0, 0); the second asks for y = 2240 - 240 =
    // 2000, which is let through.
    camera->setBounds(GameCameraBounds::cameraWithBounds(0, 0, std::numeric_limits<float>::infinity(), 0));
    camera->setUseBounds(true);
    camera->setCameraSpeed(60);
    GameObject* target = spawn("thing", 900, -500);
    camera->addTargetObject(target);
    for (int i = 0; i < 30; ++i) camera->update(1.0f / 60);
    EXPECT_EQ(camera->getPosition(), Vec2(0, 0));
    target->setPosition(Vec2(900, 2240));
    for (int i = 0; i < 200; ++i) camera->update(1.0f / 60);
    EXPECT_EQ(camera->getPosition().x, 0);
    EXPECT_NEAR(camera->getPosition().y, 2000, 0.5);
}

TEST_F(GameCameraTest, PauseAndResumeKeepTargetsInOrder) {
    GameObject* a = spawn("thing", 0, 0);
    GameObject* b = spawn("thing", 10, 10);
    camera->addTargetObject(a);
    camera->addTargetObject(b);
    // Pausing empties the visible list but the camera remembers the targets, since resuming brings
    // them back without their being added again.
    NotificationHub::shared().postNotification("QLB_Camera_Pause_Target_Tracking");
    EXPECT_TRUE(camera->getTargets()->empty());
    const Vec2 before = camera->getPosition();
    camera->update(1.0f / 60);
    EXPECT_EQ(camera->getPosition(), before);  // no targets: the camera stands still
    NotificationHub::shared().postNotification("QLB_Camera_Resume_Target_Tracking");
    ASSERT_EQ(camera->getTargets()->count(), 2u);
    EXPECT_EQ(camera->getTargets()->objectAtIndex(0), a);
    EXPECT_EQ(camera->getTargets()->objectAtIndex(1), b);
}

TEST_F(GameCameraTest, OnCameraWhenTouchingTheViewsBottomEdge) {
    camera->setPosition(Vec2(0, 1000));
    // The view is closed at its edge: 990 + 10 = 1000 just touches the bottom and counts, while
    // 980 + 10 = 990 does not reach it.
    EXPECT_TRUE(camera->rectIsOnCamera(Rect(10, 990, 20, 10)));   // top edge on the bottom edge
    EXPECT_FALSE(camera->rectIsOnCamera(Rect(10, 980, 20, 10)));  // entirely below
    EXPECT_TRUE(camera->rectIsOnCamera(Rect(10, 1200, 20, 10)));
    EXPECT_EQ(camera->currentView(), Rect(0, 1000, 320, 480));
}

TEST_F(GameCameraTest, WithoutAWorldOnlyStores) {
    camera->setupWithWorld(nullptr);
    camera->setPosition(Vec2(5, 7));
    EXPECT_EQ(camera->getPosition(), Vec2(5, 7));
    // The fixture's world is still alive here, which lets the test see that the camera no longer
    // writes to it.
    EXPECT_EQ(world->getCameraCenter(), Vec2());
    camera->addTargetObject(spawn("thing", 160, 1240));
    camera->update(1.0f / 60);
    EXPECT_EQ(camera->getPosition(), Vec2(5, 7));
}

TEST_F(GameCameraTest, RemovingAllTargetsResetsPosition) {
    camera->addTargetObject(spawn("thing", 160, 1240));
    camera->setPosition(Vec2(3, 4));
    camera->removeAllTargetObjects();
    EXPECT_EQ(camera->getPosition(), Vec2());
    EXPECT_EQ(camera->getTarget(), Vec2());
    EXPECT_TRUE(camera->getTargets()->empty());
}

}  // namespace
}  // namespace zl::test
