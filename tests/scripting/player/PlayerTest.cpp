// The player: its class (bounces, motion variables, culling, no physical contact), the enemy
// collision response, the move states of its animation and the boost to a height.
#include "tests/world/WorldTestSupport.h"

#include <box2d/b2_body.h>

#include <cmath>

#include "app/NotificationNames.h"
#include "platform/events/NotificationHub.h"
#include "platform/scene/SceneManager.h"
#include "scripting/motion/Motion.h"
#include "scripting/player/BoostToHeight.h"
#include "scripting/player/ZL2Player.h"
#include "scripting/player/ZL2PlayerAnimation.h"
#include "world/RunHooks.h"

namespace zl::test {
namespace {

using actions::ZL2PlayerAnimation;

// Spawns a player from a definition built in the test, gives it velocities, tilts or contact
// records, and checks how it moves, dies, pops enemies and is animated. What the player causes
// elsewhere ends up in two lists: `posts` gathers progress reports and notifications, and the
// journal gathers the `record` actions of events. Both are emptied when taken, so a check covers
// what happened since the last one. The animation tests build on this fixture and feed velocity
// and tilt one frame at a time.
class PlayerTest : public ObjectWorldTest {
protected:
    void SetUp() override {
        ObjectWorldTest::SetUp();
        // Without gravity a velocity set by a test is not changed by falling. The boost test needs
        // gravity and sets up its own.
        world->initPhysicsWithGravity(Vec2(0, 0), 32);
        SceneManager::shared().getView().setDesignResolutionSize(Size(320, 480), ResolutionPolicy::ShowAll);
        Motion::sharedInstance()->reset();
        addBlankFrame("frame.png", 16, 16);
        // The hook and the observers write into the same list, so the tests also check the order
        // between progress reports and notifications. Both capture this fixture and sit in shared
        // objects, which is why TearDown must take them out again before the fixture is gone.
        RunHooks::shared().reportProgress = [this](const std::string& verb, const std::string& subject, const std::string& amount) {
            posts.push_back("progress " + verb + " " + subject + " " + amount);
        };
        for (const char* name : {notification::EventKillShield, notification::HideShieldButton, notification::moveFinsh}) {
            NotificationHub::shared().addObserver(this, name, [this, name](Ref*) { posts.push_back(name); });
        }
        define("enemy", D({}));
        // The spike inherits from "enemy", so the response table can check that it is reported as
        // an "enemy" when popped, yet kills a player who lands on it.
        define("enemy-spike", D({{"isa", S("enemy")}}));
        // This object makes the loss of a shield visible in the journal: it records the
        // "KillShield" event, next to the notification that `posts` receives.
        define("shield-holder", D({{"events", D({{"KillShield", A({record("shield down")})}})}}));
    }
    void TearDown() override {
        NotificationHub::shared().removeAllObservers(this);
        RunHooks::shared().reset();
        ObjectWorldTest::TearDown();
    }

    /// The player (a dynamic 16-point ball) with `events` and, for its animations, every move
    /// state as a one-frame animation ("move-boost" lasting 0.5 s).
    ZL2Player* player(Dictionary* events, std::initializer_list<KeyValue> more = {}) {
        Dictionary* animations = D({});
        for (const char* name : ZL2PlayerAnimation::kMoveStateNames)
            animations->setObject(D({{"frames", A({S("frame.png")})}, {"fps", S(std::string(name) == "move-boost" ? "2" : "60")}}), name);
        Dictionary* def = D(more);
        def->setObject(D({{"type", S("Sprite")}, {"frame", S("frame.png")}}), "node");
        def->setObject(D({{"body-type", S("dynamic")}, {"shape", D({{"type", S("circle")}, {"radius", S("16")}, {"density", S("1")}})}}),
                       "physics");
        def->setObject(animations, "animations");
        def->setObject(events, "events");
        define("player", def);
        auto* p = dynamic_cast<ZL2Player*>(spawn("player", 100, 100));
        // The ASSERT macros of GoogleTest can be used only in functions that return void, so a
        // wrong class is reported here and the null pointer is still returned.
        EXPECT_NE(p, nullptr);
        return p;
    }
    /// A contact record of `object` seen with the world flags `flags` ("1" each).
    static Dictionary* contact(GameObject* object, std::initializer_list<const char*> flags) {
        // The flags travel inside the record, so the response judges the contact by these and not
        // by the player's velocity, which is zero in these tests. A flag that is not listed counts
        // as false.
        Dictionary* variables = D({});
        for (const char* f : flags) variables->setString("1", f);
        return D({{"object", object}, {"worldVariables", variables}});
    }
    /// Delivers `records` as the player's "onContactsBegan" and runs the response.
    static void contacts(GameObject* p, std::initializer_list<Ref*> records) {
        p->sendEvent("onContactsBegan", D({{"others", A(records)}}));
        frames(1);
    }
    // The `record` action on "onPopEnemyBoost" shows in the journal whether a contact gave the
    // player its boost, something `posts` does not tell.
    ZL2Player* responder() {
        return player(D({{"onContactsBegan", A({act("ZL2PlayerCollisionResponse")})}, {"onPopEnemyBoost", A({record("boost")})}}));
    }
    std::vector<std::string> takePosts() {
        // Swapping with an empty list hands over the entries and clears the field in one go, so
        // entries from one check cannot turn up in the next.
        std::vector<std::string> out;
        out.swap(posts);
        return out;
    }

    std::vector<std::string> posts;
};

TEST_F(PlayerTest, PlatformBouncesAreExactAndOncePerFrame) {
    ZL2Player* p = player(D({{"onTick", A({act("ZL2PlayerTickAction")})}}));
    const float mass = p->getBody()->GetMass();
    p->setLinearVelocity(Vec2(1, -7));
    // An impulse simply added to the fall of −7 would give 3. Reaching 10 means that the vertical
    // speed is replaced, while the 1 in x is kept.
    p->bounceOffPlatformWithImpulse(Vec2(0, 10 * mass));
    EXPECT_NEAR(p->getLinearVelocity().y, 10, 1e-4);  // whatever the fall speed
    EXPECT_NEAR(p->getLinearVelocity().x, 1, 1e-4);
    p->setLinearVelocity(Vec2(0, -3));
    p->bounceOffPlatformWithImpulse(Vec2(0, 10 * mass));
    EXPECT_NEAR(p->getLinearVelocity().y, -3, 1e-4);  // already bounced this frame
    frames(2);  // the tick action clears the flag
    p->bounceOffPlatformWithImpulse(Vec2(0, 10 * mass));
    EXPECT_NEAR(p->getLinearVelocity().y, 10, 1e-4);

    // A collectable raises the vertical speed to that of the bounce but does not lower it: 4
    // becomes 6, not 10, and a bounce of 5 leaves the 6 alone. The platform bounce just before, in
    // the same frame, does not block it.
    p->setLinearVelocity(Vec2(0, 4));  // rising slower than the bounce: collectables still push
    p->bounceOffCollectableWithImpulse(Vec2(0, 6 * mass));
    EXPECT_NEAR(p->getLinearVelocity().y, 6, 1e-4);
    p->bounceOffCollectableWithImpulse(Vec2(0, 5 * mass));
    EXPECT_NEAR(p->getLinearVelocity().y, 6, 1e-4);
}

TEST_F(PlayerTest, KeepsMotionVariablesAndCullsWhatFellBelow) {
    ZL2Player* p = player(D({}));
    // The distance equals the height of the view, 480, and is there as soon as the player has been
    // spawned. Variables are kept as text, hence the six decimals here and in the checks below.
    EXPECT_EQ(Globals::sharedInstance()->getValueOfVariable("cullingDistance")->text(), "480.000000");
    define("coin", D({{"health", S("1")}}));
    // The two coins lie 481 and 479 points below the player at y = 100, one on either side of the
    // culling distance, so just the lower one may die.
    GameObject* low = spawn("coin", 0, 100 - 481);
    GameObject* high = spawn("coin", 0, 100 - 479);
    p->setLinearVelocity(Vec2(2, 0));
    frames(1);
    EXPECT_EQ(var(*p, "linearVelocityX"), "2.000000");
    EXPECT_EQ(var(*p, "positionY"), "100.000000");
    EXPECT_TRUE(low->dead());
    EXPECT_FALSE(high->dead());
    EXPECT_FALSE(p->dead());
}

TEST_F(PlayerTest, EnemyResponseTable) {
    struct Case {
        const char* name;
        const char* enemyType;
        std::initializer_list<const char*> flags;
        bool dies;
        bool shieldGoes;
    };
    // Landing pops a plain enemy but not a spike. Where the contact would be deadly, a shield
    // saves the player and is used up, being enlarged saves it too, and boosting saves it before
    // the shield is touched, so the shield stays.
    const Case cases[] = {
        {"rising into an enemy", "enemy", {"isMovingUp"}, true, false},
        {"landing on an enemy", "enemy", {"isMovingDown"}, false, false},
        {"landing on a spike", "enemy-spike", {"isMovingDown"}, true, false},
        {"spike with a shield", "enemy-spike", {"isMovingDown", "shieldInvincible"}, false, true},
        {"rising with a shield", "enemy", {"isMovingUp", "shieldInvincible"}, false, true},
        {"rising while boosting with a shield", "enemy", {"isMovingUp", "shieldInvincible", "boostInvincible"}, false, false},
        {"rising enlarged", "enemy", {"isMovingUp", "embiggInvincible"}, false, false},
    };
    spawn("shield-holder");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZL2Player* p = responder();
        GameObject* enemy = spawn(c.enemyType, 100, 100);
        takeJournal();
        contacts(p, {contact(enemy, c.flags)});
        std::vector<std::string> expectedPosts;
        std::vector<std::string> expectedJournal;
        if (c.dies) {
            // A death reports the hit and hides the shield button, in that order. It gives no
            // boost, so the expected journal stays empty.
            expectedPosts = {"progress hit enemy 1", "HideShieldButton"};
            EXPECT_EQ(var(*p, "collisionsEnabled"), "0");
            EXPECT_EQ(var(*p, "playerShallDie"), "1");
            EXPECT_EQ(p->getLinearVelocity(), Vec2());
        } else {
            expectedPosts = {"progress pop enemy 1"};
            expectedJournal = {"player:boost"};
            if (c.shieldGoes) {
                expectedPosts.push_back("Event:KillShield");
                expectedJournal.push_back("shield-holder:shield down");
            }
            // The comparison is by text: "true" is the value the player had from the start, while
            // a death writes "0". Finding "true" shows that the variable was not written with "0".
            EXPECT_EQ(var(*p, "collisionsEnabled"), "true");
            EXPECT_EQ(var(*world, "spikeKilled"), "0");
        }
        EXPECT_EQ(takePosts(), expectedPosts);
        EXPECT_EQ(takeJournal(), expectedJournal);
        // The player is taken out, and a frame run, so that the next case starts with a fresh one.
        // The enemies stay behind, which does no harm because a contact record names its enemy
        // itself.
        p->removeFromParent();
        frames(1);
    }
}

TEST_F(PlayerTest, TwoRecordsOfOneEnemyPopTwiceAndADeadlyFirstEnemyEndsTheHandling) {
    ZL2Player* p = responder();
    GameObject* enemy = spawn("enemy", 100, 100);
    define("platform", D({}));
    GameObject* platform = spawn("platform", 0, 0);
    // The platform comes first and must be passed over without a post or an end to the handling.
    // The two equal records are not merged, so the same enemy is reported as popped twice.
    contacts(p, {contact(platform, {}), contact(enemy, {"isMovingDown"}), contact(enemy, {"isMovingDown"})});
    EXPECT_EQ(takePosts(), (std::vector<std::string>{"progress pop enemy 1", "progress pop enemy 1"}));
    // The second "onPopEnemyBoost" of the frame finds its action still held: it runs once.
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"player:boost"}));

    GameObject* second = spawn("enemy", 100, 100);
    // The order of the records matters: the first one kills the player, and the second, which
    // alone would be a pop, is no longer handled. That is why neither a pop nor a boost appears.
    contacts(p, {contact(enemy, {"isMovingUp"}), contact(second, {"isMovingDown"})});
    EXPECT_EQ(takePosts(), (std::vector<std::string>{"progress hit enemy 1", "HideShieldButton"}));
    EXPECT_TRUE(takeJournal().empty());

    contacts(p, {D({{"object", second}})});  // no "worldVariables": every flag false, so rising into it
    EXPECT_EQ(takePosts(), (std::vector<std::string>{"progress hit enemy 1", "HideShieldButton"}));
}

/// Drives the animation action of a player by velocity and tilt, one frame at a time.
class PlayerAnimationTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // With "boost-velocity" at 20, a rise of 25 counts as boosting and one of 5 does not. The
        // other two events record when the vertical direction changes.
        p = player(D({{"onTick", A({act("ZL2PlayerAnimation")})}, {"onMovingUp", A({record("up")})}, {"onMovingDown", A({record("down")})}}),
                   {{"boost-velocity", S("20")}});
        frames(1);  // the first "onTick" runs the action from the next frame on
        // The action can be fetched only after a frame has been run, when it is in the player's
        // list; `back()` needs that list not to be empty.
        animation = dynamic_cast<ZL2PlayerAnimation*>(p->actionsForEvent("player", "onTick").back());
        ASSERT_NE(animation, nullptr);
    }
    /// One frame with velocity `v` and tilt `tilt`; the state the player shows afterwards.
    const char* frame(Vec2 v, double tilt = 0, float dt = 1.0f / 60) {
        // The sample goes straight to Motion, past the accelerometer and its negation, so a
        // positive tilt means right here as well.
        Acceleration sample;
        sample.x = tilt;
        Motion::sharedInstance()->didAccelerate(sample);
        // The velocity has to be set before the frame, because the animation chooses its state
        // from it during that frame.
        p->setLinearVelocity(v);
        frames(1, dt);
        p->setLinearVelocity(v);  // what the step did to it does not matter here
        return ZL2PlayerAnimation::kMoveStateNames[animation->getCurrentState()];
    }
    ZL2Player* p = nullptr;
    ZL2PlayerAnimation* animation = nullptr;
};

TEST_F(PlayerAnimationTest, TiltAndMotionChooseTheMoveState) {
    // The steps build on each other, since the state depends on the one before: without tilt, a
    // rise shows "move-jump-idle" after steering but "move-jump" after a fall. The number at the
    // end of a state grows with the tilt, from 1 at 0.05 to 4 at 0.3.
    EXPECT_STREQ(frame({0, 5}, 0.05), "move-right-1");
    EXPECT_STREQ(frame({0, 5}, -0.05), "move-left-1");
    EXPECT_STREQ(frame({0, 5}, 0.3), "move-right-4");
    EXPECT_STREQ(frame({0, 5}, 0), "move-jump-idle");
    EXPECT_STREQ(frame({0, -5}, 0), "move-falling");
    EXPECT_STREQ(frame({0, 5}, 0), "move-jump");  // no tilt after a fall
    EXPECT_STREQ(frame({0, 5}, 0), "move-jump");  // and it stays
    EXPECT_STREQ(frame({0, 0}, 0), "idle");
    EXPECT_STREQ(frame({-1, 0}, 0), "move-run-left");
    // The events come when the direction changes and not on every frame: the first four rising
    // frames give one "up", the fall one "down" and the two rising frames after it one more "up".
    // Standing and running add nothing.
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"player:up", "player:down", "player:up"}));

    for (int i = 0; i < 48; ++i) frame({0, -5});  // 0.8 s of falling
    EXPECT_STREQ(ZL2PlayerAnimation::kMoveStateNames[animation->getCurrentState()], "move-falling");
    // The fall goes on without a break, so the two loops add up to 72 frames or 1.2 s. The change
    // to tumbling lies somewhere between 0.8 s and that.
    for (int i = 0; i < 24; ++i) frame({0, -5});  // 1.2 s
    EXPECT_STREQ(ZL2PlayerAnimation::kMoveStateNames[animation->getCurrentState()], "move-tumble");
}

TEST_F(PlayerAnimationTest, BoostStartPlaysToItsEndAndFeverCountsAsBoosting) {
    EXPECT_STREQ(frame({0, 25}, 0), "move-boost");
    EXPECT_STREQ(frame({0, 25}, 0.2), "move-boost");  // the start animation (0.5 s) is not cut short
    // Thirty frames of 1/60 s cover the 0.5 s of the start animation, after which the tilt of 0.2
    // may show.
    for (int i = 0; i < 30; ++i) frame({0, 25}, 0.2);
    EXPECT_STREQ(frame({0, 25}, 0.2), "move-boost-right-3");
    EXPECT_STREQ(frame({0, 25}, 0), "move-boost-idle");
    EXPECT_STREQ(frame({0, 5}, 0), "move-boost-stop");

    // The player still rises at 5, well below the boost speed, so the variable alone makes the
    // answer true. It is looked up at the time of the call, as no frame runs between the change
    // and the check.
    Globals::sharedInstance()->storeVariableToGlobal(S("1"), "FeverThemeSwitch");
    EXPECT_TRUE(animation->isBoosting());
    Globals::sharedInstance()->storeVariableToGlobal(S("0"), "FeverThemeSwitch");
    EXPECT_FALSE(animation->isBoosting());
}

TEST_F(PlayerAnimationTest, TheFourthChangeOfRunningDirectionEndsTheSteeringLesson) {
    // The lesson has to be still running for its end to be announced. TearDown resets this hook
    // together with the progress hook.
    RunHooks::shared().tutorialIsOver = [] { return false; };
    frame({-1, 0});
    // After the first run to the left the loop goes right, left, right, left, right, which makes
    // five changes of direction. The notification must come once, so the change after the fourth
    // does not repeat it.
    for (int i = 0; i < 5; ++i) frame({i % 2 ? -1.0f : 1.0f, 0});
    EXPECT_EQ(takePosts(), (std::vector<std::string>{"moveFinsh"}));
}

TEST_F(PlayerTest, BoostToHeightRisesBallisticallyToTheHeight) {
    world->initPhysicsWithGravity(Vec2(0, -20), 32);
    // The "boost" event does not boost by itself: it adds the action to the player's "onTickLate"
    // list, where it then runs frame by frame. The tests can therefore look the boost up in that
    // list and see when it leaves.
    ZL2Player* p = player(D({{"boost", A({act("AddAction", {{"event", S("onTickLate")},
                                                             {"new-action", act("BoostToHeight", {{"height", S("10")}})}})})},
                             {"onBoostToHeightCompleted", A({record("done")})},
                             {"onBoostToHeightSuperseded", A({record("superseded")})},
                             {"onBoostToHeightNotStartedDueToUnderspeed", A({record("too slow")})}}));
    const float startY = p->getPosition().y / 32;
    p->sendEvent("boost");
    frames(2);
    auto boosts = p->actionsForEvent("player", "onTickLate");
    ASSERT_EQ(boosts.size(), 1u);
    // The reference keeps the boost alive after it has left the player's list, so that
    // `isFinished()` can still be asked below.
    RefPtr<actions::BoostToHeight> boost(dynamic_cast<actions::BoostToHeight*>(boosts[0]));
    ASSERT_NE(boost, nullptr);
    // Reaching a height h against gravity g takes a launch speed of √(2 × g × h), here √(2 × 20 ×
    // 10) = 20 m/s. Heights are in metres, hence the division of positions by 32.
    EXPECT_FLOAT_EQ(boost->getLaunchSpeed(), 20);
    float top = startY;
    // The rise takes 20 / 20 = 1 s, about 60 frames, so 120 is merely a bound against an endless
    // loop. Asking for the journal also empties it: the "done" entry that ends the loop is used up
    // here and does not show in the checks below.
    for (int i = 0; i < 120 && takeJournal().empty(); ++i) {
        frames(1);
        top = std::max(top, p->getPosition().y / 32);
    }
    EXPECT_TRUE(boost->isFinished());
    EXPECT_TRUE(p->actionsForEvent("player", "onTickLate").empty());  // a finished boost leaves the list
    EXPECT_NEAR(top - startY, 10, 0.5);  // the ballistic top of a launch at 20 m/s under 20 m/s²

    // A launch at 20 m/s would slow down a player rising at 30, so the boost does not start and
    // reports that instead.
    p->setLinearVelocity(Vec2(0, 30));  // already rising faster than a new boost would
    p->sendEvent("boost");
    frames(2);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"player:too slow"}));

    p->setLinearVelocity(Vec2(0, 0));
    p->sendEvent("boost");
    frames(2);
    // The second boost arrives while the first is still running. The older one gives way and
    // reports it, and no "done" is recorded for it.
    p->sendEvent("boost");
    frames(2);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"player:superseded"}));
    EXPECT_EQ(p->actionsForEvent("player", "onTickLate").size(), 1u);  // only the newest boost is left
}

}  // namespace
}  // namespace zl::test
