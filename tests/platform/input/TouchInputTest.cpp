// Finger events to touches: one Touch per finger from begin to end, locations in points
// through the View, and events for fingers that are not down ignored.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/TouchDispatcher.h"
#include "platform/input/TouchInput.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/TestSupport.h"

namespace zl {
namespace {

// Follows every touch it is offered and keeps what it saw.
class Follower : public Ref, public TouchDelegate {
public:
    bool ccTouchBegan(Touch* t) override { seen.push_back(t); locations.push_back(t->getLocation()); return true; }
    void ccTouchMoved(Touch* t) override { seen.push_back(t); locations.push_back(t->getLocation()); }
    void ccTouchEnded(Touch* t) override { seen.push_back(t); ++ended; }
    void ccTouchCancelled(Touch* t) override { seen.push_back(t); ++cancelled; }
    std::vector<Touch*> seen;
    std::vector<Vec2> locations;
    int ended = 0, cancelled = 0;
};

class Fingers : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::shared().reset();
        SceneManager::shared().getView().setDesignResolutionSize({320, 480}, ResolutionPolicy::FixedWidth);
        TouchDispatcher::shared().addTargetedDelegate(follower, 0, true);
    }
    void TearDown() override {
        TouchInput::shared().cancelAll();
        TouchDispatcher::shared().removeAllDelegates();
        SceneManager::shared().reset();
        test::drainAutoreleasePool();
    }
    RefPtr<Follower> follower = RefPtr<Follower>::adopt(new Follower());
};

TEST_F(Fingers, OneTouchPerFingerWithLocationsInPoints) {
    TouchInput& input = TouchInput::shared();
    input.begin(0, {100, 200});
    input.begin(0, {300, 300});  // the finger is down already: ignored
    input.move(0, {120, 240});
    ASSERT_EQ(follower->seen.size(), 2u);
    Touch* touch = follower->seen[0];
    EXPECT_EQ(follower->seen[1], touch);
    EXPECT_EQ(follower->locations, (std::vector<Vec2>{{50, 380}, {60, 360}}));
    EXPECT_EQ(touch->getStartLocation(), Vec2(50, 380));
    EXPECT_EQ(touch->getPreviousLocation(), Vec2(50, 380));
    EXPECT_EQ(touch->getDelta(), Vec2(10, -20));
    EXPECT_EQ(touch->getLocationInView(), Vec2(120, 240));

    // In a node's own space.
    RefPtr<Node> node = Node::create();
    node->setPosition(40, 300);
    EXPECT_EQ(touch->getLocationInNode(*node), Vec2(20, 60));

    input.end(0, {120, 240});
    EXPECT_EQ(follower->ended, 1);
    EXPECT_FALSE(input.isDown(0));
    input.move(0, {1, 1});  // no longer down
    input.end(0, {1, 1});
    EXPECT_EQ(follower->seen.size(), 3u);

    // The next press of the same finger is a new touch.
    input.begin(0, {0, 0});
    input.begin(1, {0, 0});
    EXPECT_EQ(input.activeCount(), 2u);
    input.cancelAll();
    EXPECT_EQ(follower->cancelled, 2);
    EXPECT_EQ(input.activeCount(), 0u);
}

}  // namespace
}  // namespace zl
