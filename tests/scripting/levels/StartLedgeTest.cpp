// The pack's start: the climber stands on the start ledge, steered from side to side by the
// tilt but held at its height, until the jump-off ("onGameStart" to the start pattern); then it
// leaps, falls again under the world's gravity, and bounces off the ledge as off a ledge above.
#include "tests/world/WorldTestSupport.h"

#include <box2d/b2_body.h>

#include <algorithm>

#include "scripting/motion/Motion.h"

namespace zl::test {
namespace {

constexpr char kObjects[] = ZL_CONTENT_PACK "/dlc/payloads/com.fernwick.zorblift2.obj.game/";

class StartLedge : public ObjectWorldTest {
protected:
    void SetUp() override {
        ObjectWorldTest::SetUp();
        FileSystem::shared().setSearchPaths({kObjects});
        world->initPhysicsWithGravity(Vec2(0, -20), 32);  // the pack's world
        world->installContactHandlers();
    }
    void TearDown() override {
        Motion::sharedInstance()->reset();
        ObjectWorldTest::TearDown();
    }
    static void tilt(double x) { Motion::sharedInstance()->didAccelerate(Acceleration{x, 0, 0, 0}); }
};

TEST_F(StartLedge, TheClimberStandsUntilTheJumpOffThenLeapsAndBouncesOffTheLedge) {
    ASSERT_TRUE(spawn("ground-start", 160, 36));
    const RefPtr<GameObject> player = spawn("player", 160, 60);
    ASSERT_TRUE(player && player->getBody());

    for (const double side : {0.5, -0.5}) {  // runs right, then left: what the tilt lesson waits for
        tilt(side);
        frames(15);
        EXPECT_EQ(player->getLinearVelocity().y, 0) << "standing";
        EXPECT_GT(player->getLinearVelocity().x * side, 0.1);
        EXPECT_FLOAT_EQ(player->getPositionY(), 60);
    }
    tilt(0);
    frames(60);
    ASSERT_NEAR(player->getPositionX(), 160, 60) << "still above the ledge (nothing wraps here)";

    pattern->sendEvent("onGameStart");
    int rises = 0;
    float lowest = 60, highest = 60, lastVy = 0;
    for (int frame = 0; frame < 240; ++frame) {
        frames(1);
        ASSERT_FALSE(player->isDying()) << "frame " << frame << " at " << player->getPositionY();
        const float vy = player->getLinearVelocity().y;
        if (vy > 0 && lastVy <= 0) ++rises;
        lastVy = vy;
        lowest = std::min(lowest, player->getPositionY());
        highest = std::max(highest, player->getPositionY());
    }
    EXPECT_EQ(player->getBody()->GetGravityScale(), 1);
    EXPECT_GT(highest, 200);
    EXPECT_GE(rises, 2) << "the leap, then a bounce off the ledge";
    EXPECT_GT(lowest, 36) << "never through the ledge";
}

}  // namespace
}  // namespace zl::test
