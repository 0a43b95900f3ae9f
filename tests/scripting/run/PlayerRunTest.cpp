// A headless run of the player against fixture definitions: a Box2D world with the game's
// contact listener and filter, a wide platform and enemies, tilt fed through the
// accelerometer and frames stepped through the scheduler. The player is steered by the tilt,
// bounces off the platform (its contacts are never solved physically), pops an enemy it lands
// on and is hit by one it touches while rising, after which it falls through everything.
#include "tests/world/WorldTestSupport.h"

#include <algorithm>

#include "platform/input/Accelerometer.h"
#include "platform/scene/SceneManager.h"
#include "scripting/motion/Motion.h"
#include "scripting/player/ZL2Player.h"
#include "world/RunHooks.h"

namespace zl::test {
namespace {

/// Stands for the content's bounce scripts: gives the player an upward speed of "speed"
/// (metres per second) off a platform ("kind" "platform", once per frame) or a collectable.
class Bounce : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(Bounce)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override {
        GameObjectActionInstant::initWithDef(definition, def);
        platform_ = definition->valueForKey("kind")->text() == "platform";
        speed_ = definition->valueForKey("speed")->floatValue();
        return true;
    }
    void update(float) override {
        auto* player = dynamic_cast<ZL2Player*>(getGameObject());
        if (!player || !player->getBody()) return;
        const Vec2 impulse(0, speed_ * player->getBody()->GetMass());
        platform_ ? player->bounceOffPlatformWithImpulse(impulse) : player->bounceOffCollectableWithImpulse(impulse);
    }

private:
    bool platform_ = false;
    float speed_ = 0;
};

class PlayerRun : public ObjectWorldTest {
protected:
    void SetUp() override {
        ObjectWorldTest::SetUp();
        FileSystem::shared().setSearchPaths({fixturePath("scripting/run/")});
        GameobjectDefCache::sharedInstance()->removeAllDefinitions();
        SceneManager::shared().getView().setDesignResolutionSize(Size(320, 480), ResolutionPolicy::ShowAll);
        Bounce::registerClass();
        addBlankFrame("frame.png", 32, 32);
        Motion::sharedInstance()->reset();
        world->initPhysicsWithGravity(Vec2(0, -20), 32);
        world->installContactHandlers();
        RunHooks::shared().reportProgress = [this](const std::string& verb, const std::string& subject, const std::string&) {
            if (subject == "enemy") reports.push_back(verb + " " + subject);
        };
    }
    void TearDown() override {
        RunHooks::shared().reset();
        ObjectWorldTest::TearDown();
    }
    /// Runs frames until `done` holds (at most `limit` frames); whether it came.
    bool runUntil(ZL2Player* p, int limit, const std::function<bool()>& done) {
        for (int i = 0; i < limit; ++i) {
            frames(1);
            lowest = std::min(lowest, p->getPosition().y);
            if (done()) return true;
        }
        return false;
    }
    static void tilt(double x) { Accelerometer::shared().feedDeviceReading(-x * Accelerometer::kGravity, 0, -Accelerometer::kGravity, 0); }

    std::vector<std::string> reports;
    float lowest = 1e9f;
};

TEST_F(PlayerRun, SteeredBouncingPoppingAndHit) {
    spawn("platform", 160, 100);
    auto* p = dynamic_cast<ZL2Player*>(spawn("player", 160, 200));
    ASSERT_NE(p, nullptr);
    tilt(0.25);  // a steady 2.36 m/s to the right with this damping and mass

    // Falling onto the platform and bouncing: every landing turns into a rise at 12 m/s.
    int bounces = 0;
    bool wasFalling = false;
    ASSERT_TRUE(runUntil(p, 600, [&] {
        const float vy = p->getLinearVelocity().y;
        if (wasFalling && vy > 11) ++bounces;
        wasFalling = vy < 0;
        return bounces == 3;
    }));
    EXPECT_GT(lowest, 100 - 40);  // it never sank far through the platform
    EXPECT_GT(p->getPosition().x, 200);  // the tilt steered it to the right
    frames(2);  // the animation action tells the scripts at its next step
    EXPECT_EQ(var(*world, "isMovingUp"), "true");

    // An enemy right below the falling player is popped: a report and a higher boost.
    ASSERT_TRUE(runUntil(p, 300, [&] { return p->getLinearVelocity().y < -2; }));
    spawn("enemy", p->getPosition().x, p->getPosition().y - 24);
    ASSERT_TRUE(runUntil(p, 60, [&] { return !reports.empty(); }));
    EXPECT_EQ(reports, (std::vector<std::string>{"pop enemy", "pop enemy"}));  // two records of one contact
    ASSERT_TRUE(runUntil(p, 10, [&] { return p->getLinearVelocity().y > 13; }));
    EXPECT_EQ(var(*p, "collisionsEnabled"), "true");

    // An enemy right above the rising player hits it: it stops and falls through everything.
    reports.clear();
    ASSERT_TRUE(runUntil(p, 30, [&] { return p->getLinearVelocity().y > 2; }));
    spawn("enemy", p->getPosition().x, p->getPosition().y + 24);
    ASSERT_TRUE(runUntil(p, 60, [&] { return !reports.empty(); }));
    EXPECT_EQ(reports, (std::vector<std::string>{"hit enemy"}));
    EXPECT_EQ(var(*p, "collisionsEnabled"), "0");
    lowest = 1e9f;
    ASSERT_TRUE(runUntil(p, 600, [&] { return p->getPosition().y < 0; }));  // no more bounces
}

}  // namespace
}  // namespace zl::test
