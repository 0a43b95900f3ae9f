// The pack's start: the climber stands on the start ledge, steered from side to side by the
// tilt but held at its height, until the jump-off ("onGameStart" to the start pattern); then
// the ledge goes and the climber leaps, falling again under the world's gravity.
#include "tests/world/WorldTestSupport.h"

#include <box2d/b2_body.h>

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
    }
    void TearDown() override {
        Motion::sharedInstance()->reset();
        ObjectWorldTest::TearDown();
    }
    static void tilt(double x) { Motion::sharedInstance()->didAccelerate(Acceleration{x, 0, 0, 0}); }
};

TEST_F(StartLedge, TheClimberStandsUntilTheJumpOffAndThenLeaps) {
    const RefPtr<GameObject> ledge = spawn("ground-start", 160, 36);  // held: the jump-off removes it
    GameObject* player = spawn("player", 160, 60);
    ASSERT_TRUE(ledge && player && player->getBody());

    tilt(0.5);
    frames(30);
    EXPECT_EQ(player->getLinearVelocity().y, 0);  // standing: what the tilt lesson waits for
    EXPECT_GT(player->getLinearVelocity().x, 0.1f);
    EXPECT_FLOAT_EQ(player->getPositionY(), 60);
    tilt(0);

    pattern->sendEvent("onGameStart");
    frames(10);
    EXPECT_EQ(ledge->getParent(), nullptr);
    EXPECT_GT(player->getLinearVelocity().y, 0);
    EXPECT_GT(player->getPositionY(), 100);
    EXPECT_EQ(player->getBody()->GetGravityScale(), 1);
}

}  // namespace
}  // namespace zl::test
