// The autopilot over a small world: a tilt-steered ball with landings and pickups around it,
// the choice of landing (pickups, screen wrap, falling), and the shield near an enemy.
#include "tests/world/RunTestSupport.h"

#include <cmath>

#include "platform/events/NotificationHub.h"
#include "platform/loop/LaunchOptions.h"
#include "scripting/motion/Motion.h"
#include "world/Autopilot.h"

namespace zl::test {
namespace {

// Checks how the autopilot chooses a landing, turns it into a tilt and spends shields, in a window
// 320 points wide. A test spawns landings or enemies and the player, then either calls update() by
// hand, which does not step the world, or starts the bot and runs frames, where the tilt pushes
// the player through its onTick action. The bot is created after the base has built the world, and
// is stopped and released before the base tears down. Steering and wrapping are static functions,
// tested by their numbers alone.
class AutopilotTest : public ObjectWorldTest {
protected:
    void SetUp() override {
        ObjectWorldTest::SetUp();
        setWindow(320, 480);
        // Motion is one shared instance, so a tilt left by an earlier test would otherwise steer
        // this one's player.
        Motion::sharedInstance()->reset();
        // Steered only by the tilt, as the game's player is.
        define("player", D({{"physics", D({{"body-type", S("dynamic")},
                                           {"shape", D({{"type", S("circle")}, {"radius", S("16")}, {"density", S("1")}})}})},
                            {"events", D({{"onTick", A({act("ForceTowardsAccelerometer", {{"max-speed", D({{"x", S("3")}, {"y", S("0")}})},
                                                                                           {"damping", S("5")}})})}})}}));
        define("platform", plainDef());
        define("coin", plainDef());
        define("enemy", D({{"events", D({{"boost-shield", A({record("shield")})}})}}));
        define("ledge", staticBoxDef(30, 8, "platform"));
        // Flies left at 2 m/s (64 points a second).
        define("bat", D({{"isa", S("enemy")},
                         {"physics", D({{"body-type", S("kinematic")},
                                        {"linear-velocity", D({{"x", S("-2")}, {"y", S("0")}})},
                                        {"shape", D({{"type", S("circle")}, {"radius", S("20")}, {"sensor", S("true")}})}})}}));
        bot = Autopilot::create();
        bot->setWorld(world.get());
    }

    void TearDown() override {
        bot->stop();
        bot.reset();
        ObjectWorldTest::TearDown();
    }

    /// The player at (0, 0) moving at `vy` metres per second.
    GameObject* player(float vy) {
        GameObject* p = spawn("player");
        p->setLinearVelocity(Vec2(0, vy));
        return p;
    }

    RefPtr<Autopilot> bot;
};

TEST_F(AutopilotTest, TiltCarriesThePlayerTowardTheChosenLanding) {
    // Rising at 10 m/s under gravity 10 at 32 points per metre, the player tops out 160 points up.
    struct Place {
        const char* type;
        float x, y;
    };
    struct Case {
        const char* what;
        float vy;
        std::vector<Place> places;
        int goal;     // index into places
        int heading;  // -1: left, +1: right
    };
    // In the wrapping case 280 lies 40 to the left (280 - 320), hence heading -1. The bat covers
    // the 70 points from 160 to 90 in about 1.1 s, while a player leaving at 10 m/s needs 1 s just
    // to reach its top, so it crosses during the jump. In the last case the platform at 30 stays
    // the goal although the tilt turns away from the enemy.
    const Case cases[] = {
        {"the nearer of two platforms above", 10, {{"platform", 90, 100}, {"platform", -130, 100}}, 0, +1},
        {"a coin over a nearer platform", 10, {{"platform", 90, 100}, {"coin", -120, 110}, {"platform", -110, 10}}, 1, -1},
        {"no coin with nothing to come down on after", 10, {{"platform", 90, 100}, {"coin", -120, 110}}, 0, +1},
        {"round the wrapping edge", 10, {{"platform", 280, 100}}, 0, -1},
        {"not above the top of the rise", 10, {{"platform", 60, 300}, {"platform", -60, 80}}, 1, -1},
        // Its top at 139 leaves no room under the feet, 16 points below the centre's 160.
        {"not a ledge the rise ends inside", 10, {{"ledge", 60, 135}, {"platform", -60, 80}}, 1, -1},
        {"the first one below while falling", -3, {{"platform", 100, 100}, {"platform", -70, -80}}, 1, -1},
        {"one clear of enemies", 10, {{"platform", 90, 100}, {"enemy", 100, 130}, {"platform", -100, 100}}, 2, -1},
        {"one no enemy flies over", 10, {{"platform", 90, 100}, {"bat", 160, 200}, {"platform", -100, 100}}, 2, -1},
        {"away from an enemy above, whatever the landing", 10, {{"platform", 30, 100}, {"enemy", 10, 130}}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's landings and player have to leave the world, or they would be
        // candidates and players in this one too.
        pattern = Pattern::patternWithWorld(world.get());  // a fresh pattern for every case
        while (!world->getActivePatterns().empty()) world->removePattern(world->getActivePatterns().front().get());
        world->addPattern(pattern.get());
        pattern->addGroupNode("objects");
        std::vector<GameObject*> placed;
        for (const Place& p : c.places) placed.push_back(spawn(p.type, p.x, p.y));
        GameObject* p = player(c.vy);

        bot->update(1.0f / 60);
        EXPECT_EQ(bot->getGoal(), placed[c.goal]);
        // A tilt of exactly 0 would count as left here.
        EXPECT_EQ(bot->getLastTilt() > 0 ? 1 : -1, c.heading);
        bot->start();
        frames(15);
        bot->stop();
        EXPECT_GT(p->getPosition().x * c.heading, 10) << "x = " << p->getPosition().x;
    }
}

TEST_F(AutopilotTest, NoLandingInReachMeansNoTilt) {
    spawn("platform", 50, 400);  // far above the rise
    // At 2 m/s the rise is 2 * 2 / (2 * 10) = 0.2 m, or 6.4 points.
    player(2);
    bot->update(1.0f / 60);
    EXPECT_EQ(bot->getGoal(), nullptr);
    EXPECT_EQ(bot->getLastTilt(), 0);
}

// No frame is run, so physics never moves the player and the bot sees no climb, while its own
// clock advances with every update.
TEST_F(AutopilotTest, GivesUpOnALandingWhileThePlayerClimbsNoMore) {
    GameObject* near = spawn("platform", 40, 100);
    GameObject* far = spawn("platform", -120, 120);  // higher, but further sideways
    player(10);
    bot->update(1.0f / 60);
    ASSERT_EQ(bot->getGoal(), near);
    float time = 0;  // seconds; the player never moves
    // The limits passed in are points on one common clock, not durations, so each call goes on
    // from where the last one stopped.
    auto runUntil = [&](float until) {
        for (; time < until; time += 1.0f / 60) bot->update(1.0f / 60);
    };
    runUntil(Autopilot::kStallSeconds + 0.1f);
    EXPECT_EQ(bot->getGoal(), far) << "the landing it stalled on is given up on";
    runUntil(2 * Autopilot::kStallSeconds + 0.2f);
    EXPECT_EQ(bot->getGoal(), nullptr) << "stalled again: that landing too";
    EXPECT_NE(bot->getLastTilt(), 0) << "with nothing left it drifts to find another way";
    // The first landing was given up after about kStallSeconds and returns kShunSeconds later. The
    // second was given up one stall later and is still shunned, so only the first can be chosen
    // now.
    runUntil(Autopilot::kStallSeconds + Autopilot::kShunSeconds + 0.05f);  // before it stalls once more
    EXPECT_EQ(bot->getGoal(), near) << "landings are given up on for a while only";
}

TEST(AutopilotSteering, TiltAsksForTheSpeedThatArrivesInTime) {
    struct Case {
        const char* what;
        float dx, vx, arrival;
        int sign;  // of the tilt
    };
    // The speed needed is distance over arrival time: 100 in 1 s calls for 100, so a player
    // already doing 200 must tilt the other way.
    const Case cases[] = {
        {"toward a landing not yet reached", 100, 0, 1, +1},
        {"braking when already faster than needed", 100, 200, 1, -1},
        {"holding still above it", 0, 0, 1, 0},
        {"to the left too", -80, 0, 0.5f, -1},
    };
    for (const Case& c : cases) {
        const double tilt = Autopilot::tiltFor(c.dx, c.vx, c.arrival);
        EXPECT_EQ((tilt > 0) - (tilt < 0), c.sign) << c.what;
        EXPECT_LE(std::fabs(tilt), Autopilot::kMaxTilt) << c.what;
    }
}

TEST_F(AutopilotTest, WrappedDistanceTakesTheShortWayRound) {
    struct Case {
        float from, to, expected;
    };
    // With a width of 320 no result exceeds 160 either way. 200 becomes 200 - 320 = -120, and -700
    // needs two widths added: -700 + 640 = -60.
    const Case cases[] = {{0, 100, 100}, {0, 200, -120}, {300, 20, 40}, {20, 300, -40}, {0, -700, -60}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Autopilot::wrappedDistance(c.from, c.to, 320), c.expected) << c.from << " to " << c.to;
}

TEST_F(AutopilotTest, EnemyNearUsesOneShieldUntilItEnds) {
    int owned = 1;
    bot->setShieldCount([&owned] { return owned; });
    bot->start();
    player(0);
    spawn("enemy", 300, 0);  // wraps to 20 points away, but the check is in a straight line
    frames(3);
    EXPECT_TRUE(takeJournal().empty());

    spawn("enemy", 60, 40);
    // The count stays at 1 during these frames, so it is the shield being in use that keeps the
    // bot from firing again.
    frames(5);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"enemy:shield", "enemy:shield"}));  // both enemies hear it once
    EXPECT_TRUE(bot->isShieldInUse());

    // The hub delivers at once: the flag is down on the next line, without a frame in between.
    NotificationHub::shared().postNotification("ZL2ShieldEnded");
    EXPECT_FALSE(bot->isShieldInUse());
    NodeVariables::setVariableText(*world, "true", "shieldInvincible");  // still shielded: nothing to do
    frames(2);
    EXPECT_TRUE(takeJournal().empty());

    NodeVariables::setVariableText(*world, "false", "shieldInvincible");
    // With the shield over and the world no longer invincible, the count alone holds the bot back;
    // raising it to 1 lets the next frame fire again.
    owned = 0;  // none left
    frames(2);
    EXPECT_TRUE(takeJournal().empty());
    owned = 1;
    frames(1);
    EXPECT_EQ(takeJournal().size(), 2u);
}

TEST(AutopilotOption, FlagStartsTheBotOnlyWhenGiven) {
    const char* with[] = {"zorblift2", "--autopilot"};
    const char* without[] = {"zorblift2"};
    EXPECT_TRUE(parseLaunchOptions(2, with).options.autopilot);
    EXPECT_FALSE(parseLaunchOptions(1, without).options.autopilot);
}

}  // namespace
}  // namespace zl::test
