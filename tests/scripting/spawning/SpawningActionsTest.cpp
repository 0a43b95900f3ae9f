// Spawning and targeting actions: where and how spawned objects start, the three joints and
// their unit conversions, children by type, and the single target.
#include "tests/world/WorldTestSupport.h"

#include <box2d/b2_distance_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_weld_joint.h>

#include <cmath>
#include <numbers>

namespace zl::test {
namespace {

// Actors are defined with one spawning or targeting action under "go", fired once, and the outcome
// is read from the world: the newest object of a type, its instance entry, the Box2D joint list or
// the actor's target. The fixture prepares three projectiles that differ in how they get their
// starting velocity, and the tests reuse them. Positions are in points while bodies and joints use
// metres, at 32 points to the metre. Objects with bodies are placed far apart within a test, so
// that contacts do not disturb the measured values.
class SpawningActions : public ObjectWorldTest {
protected:
    void SetUp() override {
        ObjectWorldTest::SetUp();
        // Gravity would add to the spawned bodies' velocities during the frame that `go` steps,
        // and the exact comparisons would fail.
        world->initPhysicsWithGravity(Vec2(0, 0), 32);
        // The three cover different starts: the shell has a speed but no body, the bolt has a
        // speed and a body at rest, and the rocket's body already moves by its own definition.
        define("shell", D({{"move-speed", S("3")}}));
        define("bolt", D({{"move-speed", S("3")}, {"physics", dynamicBall("4")}}));
        define("rocket", D({{"physics", dynamicBall("4", {{"linear-velocity", D({{"x", S("0")}, {"y", S("9")}})}})}}));
    }

    // Builds the "physics" part of a definition. Body type and shape are set after `more` is taken
    // in, so `more` is for additional keys such as "linear-velocity". The setters take the value
    // first and the key second.
    static Dictionary* dynamicBall(const char* radius, std::initializer_list<KeyValue> more = {}) {
        Dictionary* physics = D(more);
        physics->setString("dynamic", "body-type");
        physics->setObject(D({{"type", S("circle")}, {"radius", S(radius)}, {"density", S("1")}}), "shape");
        return physics;
    }
    /// An object of `type` (with a body when `withBody`) whose event "go" runs `action`.
    GameObject* actor(const std::string& type, Dictionary* action, float x, float y, bool withBody = false) {
        // The type is defined and spawned in one go, so whatever else the action needs, such as a
        // facing direction or a target, has to be set on the returned object before `go`.
        Dictionary* def = D({{"events", D({{"go", A({action})}})}});
        if (withBody) def->setObject(dynamicBall("8"), "physics");
        define(type, def);
        return spawn(type, x, y);
    }
    static void go(GameObject* object) {
        object->sendEvent("go");
        frames(1);
    }
    /// The last object of `type` in the world, or null.
    GameObject* spawned(const std::string& type) const {
        // Relies on the newest object being last in the list, as several tests spawn more than one
        // bolt. The null result is also used to prove that nothing was spawned.
        Array* all = world->gameObjectsOfType(type);
        return all->count() ? all->objectAtIndexAs<GameObject>(all->count() - 1) : nullptr;
    }
    // Instance entries hold text, so numbers are compared in their six-decimal form, such as
    // "0.000000".
    static std::string entry(const GameObject* o, const char* key) { return o->getInstanceEntry()->valueForKey(key)->text(); }
};

TEST_F(SpawningActions, SpawnPositionRotationAndStartingVelocity) {
    // Two shifts add up: 20 points along the facing direction (1, 0) and the fixed offset (0, 10).
    // From (100, 200) that leads to (120, 210).
    GameObject* gun = actor("gun", act("SpawnObject", {{"type", S("shell")}, {"offset-radius", S("20")},
                                                       {"offset", D({{"x", S("0")}, {"y", S("10")}})}}),
                            100, 200);
    gun->setFacingDirection(Vec2(1, 0));
    go(gun);
    GameObject* shell = spawned("shell");
    ASSERT_NE(shell, nullptr);
    EXPECT_NEAR(shell->getPosition().x, 120, 1e-3);
    EXPECT_NEAR(shell->getPosition().y, 210, 1e-3);
    EXPECT_EQ(entry(shell, "rotation"), "0.000000");
    EXPECT_EQ(shell->getSpawner(), gun);

    // An "angle" of 0 leaves the facing direction as it is, so the bolt flies straight up with the
    // turret.
    GameObject* turret = actor("turret", act("SpawnObject", {{"type", S("bolt")}, {"include-rotation", S("true")}, {"angle", S("0")}}),
                               0, 0);
    turret->setFacingDirection(Vec2(0, 1));
    go(turret);
    GameObject* bolt = spawned("bolt");
    ASSERT_NE(bolt, nullptr);
    // Rotation counts clockwise while the facing direction's angle counts counter-clockwise, so
    // facing up, at 90 degrees, is written as -90.
    EXPECT_EQ(entry(bolt, "rotation"), "-90.000000");
    // At rest after building: sent along the facing direction at its own "move-speed".
    EXPECT_NEAR(bolt->getLinearVelocity().x, 0, 1e-4);
    EXPECT_NEAR(bolt->getLinearVelocity().y, 3, 1e-4);

    // Placed 300 points away, because the turret's bolt is still close to the origin and two
    // overlapping bodies would push each other apart.
    GameObject* angled = actor("angled", act("SpawnObject", {{"type", S("bolt")}, {"angle", S("90")}}), 300, 0);
    angled->setFacingDirection(Vec2(1, 0));
    go(angled);  // facing turned 90 degrees counter-clockwise: straight up
    EXPECT_NEAR(spawned("bolt")->getLinearVelocity().x, 0, 1e-4);
    EXPECT_NEAR(spawned("bolt")->getLinearVelocity().y, 3, 1e-4);

    // The launcher faces right but the rocket's definition says (0, 9). A body that already moves
    // after building is not redirected, so x stays 0.
    GameObject* launcher = actor("launcher", act("SpawnObject", {{"type", S("rocket")}}), 600, 0);
    launcher->setFacingDirection(Vec2(1, 0));
    go(launcher);  // the definition's own velocity is kept
    EXPECT_NEAR(spawned("rocket")->getLinearVelocity().y, 9, 1e-4);
    EXPECT_NEAR(spawned("rocket")->getLinearVelocity().x, 0, 1e-4);

    GameObject* empty = actor("empty", act("SpawnObject"), 0, 0);
    // Counted once the actor itself is in the layer, so only something its action adds could
    // change the number.
    const size_t before = pattern->groupNamed("objects")->getChildrenCount();
    go(empty);  // no "type": nothing
    EXPECT_EQ(pattern->groupNamed("objects")->getChildrenCount(), before);
}

TEST_F(SpawningActions, SpawnAtTargetFacesTheTargetFirst) {
    GameObject* gun = actor("gun", act("SpawnObjectAtTarget", {{"type", S("shell")}, {"offset-radius", S("10")}}), 0, 0);
    go(gun);
    EXPECT_EQ(spawned("shell"), nullptr);  // no target: nothing
    define("mark", D({}));
    // The target lies 50 points straight below, so the direction becomes (0, -1) and the shell
    // starts 10 points along it, at y = -10.
    gun->acquireTarget(spawn("mark", 0, -50));
    go(gun);
    ASSERT_NE(spawned("shell"), nullptr);
    // The turn is made on the gun itself and remains after the shot, rather than being used for
    // the shell alone.
    EXPECT_EQ(gun->facingDirection(), Vec2(0, -1));
    EXPECT_NEAR(spawned("shell")->getPosition().y, -10, 1e-3);
}

TEST_F(SpawningActions, JointsConvertTheirKeys) {
    // Degrees in the definition become radians in the joint: a speed of 90 arrives as pi / 2 and a
    // lower angle of -45 as -pi / 4. The torque goes through the same factor, so 180 arrives as
    // pi.
    GameObject* hinge = actor("hinge", act("SpawnObjectWithRevoluteJoint", {{"type", S("bolt")}, {"max-motor-torque", S("180")},
                                                                            {"motor-speed", S("90")}, {"lower-angle", S("-45")},
                                                                            {"upper-angle", S("45")}, {"limit", S("true")},
                                                                            {"motor", S("true")}, {"collide-connected", S("true")}}),
                              0, 0, true);
    go(hinge);
    // Box2D puts a new joint at the head of its list, so the head is the joint just made. It has
    // to be read before the next joint is spawned.
    auto* revolute = dynamic_cast<b2RevoluteJoint*>(world->getBox2DWorld()->GetJointList());
    ASSERT_NE(revolute, nullptr);
    EXPECT_NEAR(revolute->GetMaxMotorTorque(), std::numbers::pi, 1e-5);
    EXPECT_NEAR(revolute->GetMotorSpeed(), std::numbers::pi / 2, 1e-5);
    EXPECT_NEAR(revolute->GetLowerLimit(), -std::numbers::pi / 4, 1e-5);
    EXPECT_TRUE(revolute->IsLimitEnabled());
    EXPECT_TRUE(revolute->IsMotorEnabled());
    EXPECT_TRUE(revolute->GetCollideConnected());
    // The spawner is body A and the spawned object body B; the sign of the angle and motor speed
    // depends on that order.
    EXPECT_EQ(revolute->GetBodyA(), hinge->getBody());

    GameObject* rope = actor("rope", act("SpawnObjectWithDistanceJoint", {{"type", S("bolt")}, {"offset-radius", S("64")},
                                                                          {"frequency", S("2")}, {"damping", S("0.5")}}),
                             500, 0, true);
    rope->setFacingDirection(Vec2(1, 0));
    go(rope);
    auto* distance = dynamic_cast<b2DistanceJoint*>(world->getBox2DWorld()->GetJointList());
    ASSERT_NE(distance, nullptr);
    // A frequency and a damping ratio become stiffness and damping through the reduced mass of
    // both bodies, so both must exist before the joint is set up. At 2 Hz omega is 4 * pi, about
    // 12.57; stiffness is mass * omega squared and damping is 2 * mass * 0.5 * omega.
    const float mA = rope->getBody()->GetMass(), mB = spawned("bolt")->getBody()->GetMass();
    const float mass = mA * mB / (mA + mB), omega = 2 * std::numbers::pi_v<float> * 2;
    EXPECT_NEAR(distance->GetLength(), 2.0f, 1e-4);  // 64 points at 32 per metre
    EXPECT_NEAR(distance->GetStiffness(), mass * omega * omega, 1e-3);
    EXPECT_NEAR(distance->GetDamping(), 2 * mass * 0.5f * omega, 1e-3);

    GameObject* weld = actor("weld", act("SpawnObjectWithWeldJoint", {{"type", S("bolt")}}), 1000, 0, true);
    go(weld);
    auto* welded = dynamic_cast<b2WeldJoint*>(world->getBox2DWorld()->GetJointList());
    ASSERT_NE(welded, nullptr);
    EXPECT_EQ(welded->GetStiffness(), 0);  // no frequency: rigid

    // The joints made above are still in the world, so the count is compared with its value just
    // before. A joint needs two bodies and this spawner has none.
    const int joints = world->getBox2DWorld()->GetJointCount();
    GameObject* bodiless = actor("bodiless", act("SpawnObjectWithWeldJoint", {{"type", S("bolt")}}), 1500, 0);
    go(bodiless);
    EXPECT_EQ(world->getBox2DWorld()->GetJointCount(), joints);
    EXPECT_NE(spawned("bolt")->getSpawner(), nullptr);  // spawned all the same
}

TEST_F(SpawningActions, ChildrenAreAddedToEveryParentAndRemovedByType) {
    define("badge", D({}));
    define("gold-badge", D({{"isa", S("badge")}}));
    define("host", D({}));
    GameObject* a = spawn("host", 0, 0);
    GameObject* b = spawn("host", 50, 0);
    // The sequence adds the plain badge first, so index 0 of each host is the one with "z" 3.
    // Every object of the parent type gets its own children, hence two on each host.
    GameObject* boss = actor("boss", act("Sequence", {{"actions", A({act("SpawnChildObject", {{"child-type", S("badge")}, {"parent-type", S("host")}, {"z", S("3")}}),
                                                                     act("SpawnChildObject", {{"child-type", S("gold-badge")}, {"parent-type", S("host")}})})}}),
                             0, 0);
    go(boss);
    ASSERT_EQ(a->getChildrenCount(), 2u);
    ASSERT_EQ(b->getChildrenCount(), 2u);
    auto* badge = dynamic_cast<GameObject*>(a->getChildren()[0].get());
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getZOrder(), 3);
    // The action gives neither a position nor a group; the entry holds the values filled in while
    // spawning.
    EXPECT_EQ(entry(badge, "x"), "0.000000");
    EXPECT_EQ(entry(badge, "group"), "objects");

    // Asks for "badge" only, yet both children of each host must go, which shows that the type is
    // matched through inheritance.
    GameObject* cleaner = actor("cleaner", act("RemoveChildObject", {{"child-type", S("badge")}, {"parent-type", S("host")}}), 0, 0);
    go(cleaner);  // every badge, the gold ones through their "isa" too
    EXPECT_EQ(a->getChildrenCount(), 0u);
    EXPECT_EQ(b->getChildrenCount(), 0u);
}

TEST_F(SpawningActions, TargetNearestKeepsAHeldTargetAndHonoursTheRange) {
    define("prey", D({}));
    // The only prey at first, so it is the nearest although it is 300 points away.
    GameObject* far = spawn("prey", 300, 0);
    GameObject* hunter = actor("hunter", act("TargetNearestObject", {{"type", S("prey")}}), 0, 0);
    go(hunter);
    EXPECT_EQ(hunter->getTarget(), far);
    GameObject* near = spawn("prey", 20, 0);
    go(hunter);  // a target is held, even a far one
    EXPECT_EQ(hunter->getTarget(), far);

    GameObject* dropper = actor("dropper", act("LoseTarget"), 0, 0);
    dropper->acquireTarget(far);
    go(dropper);
    EXPECT_EQ(dropper->getTarget(), nullptr);
    // Once the held target is dropped, the next search compares again and the prey at 20 points
    // wins over the one at 300.
    hunter->loseTarget();
    go(hunter);
    EXPECT_EQ(hunter->getTarget(), near);

    // From x = -100 the nearest prey, at 20, is 120 points away, far beyond the range of 10, so no
    // target is taken.
    GameObject* picky = actor("picky", act("TargetNearestObject", {{"type", S("prey")}, {"range", S("10")}}), -100, 0);
    go(picky);
    EXPECT_EQ(picky->getTarget(), nullptr);
    GameObject* none = actor("none", act("TargetNearestObject", {{"type", S("ghost")}}), 0, 0);
    go(none);
    EXPECT_EQ(none->getTarget(), nullptr);
}

TEST_F(SpawningActions, LookForTargetTakesTheFirstOneInSight) {
    // The wall is low and narrow, standing across the x axis between the watcher and the first
    // prey; the line straight up to the second one stays clear.
    define("wall", D({{"physics", D({{"body-type", S("static")}, {"shape", D({{"type", S("box")}, {"width", S("4")}, {"height", S("64")}})}})}}));
    define("prey", D({{"physics", dynamicBall("8")}}));
    spawn("wall", 50, 0);
    spawn("prey", 100, 0);             // behind the wall
    // Both preys are 100 points from the watcher, so distance cannot decide between them; only the
    // line of sight does.
    GameObject* seen = spawn("prey", 0, 100);
    GameObject* hunter = actor("watcher", act("LookForTarget", {{"type", S("prey")}}), 0, 0, true);
    go(hunter);
    EXPECT_EQ(hunter->getTarget(), seen);
}

TEST_F(SpawningActions, ParentSpawnerAndCollideWithTargets) {
    // "kid" is defined on the next line, after the action that names it. That works because the
    // type is looked up when the action runs, not when the parent is defined.
    GameObject* parent = actor("parent", act("SpawnObject", {{"type", S("kid")}}), 0, 0);
    define("kid", D({{"events", D({{"go", A({act("Sequence", {{"actions", A({act("TargetSpawner"), act("AddCollideWith", {{"type", S("wall")}}),
                                                                               act("AddCollideWith", {{"type", S("wall")}})})}})})}})}}));
    go(parent);
    GameObject* kid = spawned("kid");
    ASSERT_NE(kid, nullptr);
    go(kid);
    EXPECT_EQ(kid->getTarget(), parent);
    // The sequence adds "wall" twice, and the list must still hold it once.
    EXPECT_EQ(kid->getCollideWith(), (std::vector<std::string>{"wall"}));

    define("rider", D({{"events", D({{"go", A({act("TargetParent")})}})}}));
    // Added as a child of an object rather than to a layer, which gives the action a parent it can
    // target.
    GameObject* rider = parent->addChildWithDef(D({{"type", S("rider")}}));
    go(rider);
    EXPECT_EQ(rider->getTarget(), parent);
    GameObject* top = spawn("rider", 0, 0);  // its parent is a group layer, not an object
    go(top);
    EXPECT_EQ(top->getTarget(), nullptr);
}

}  // namespace
}  // namespace zl::test
