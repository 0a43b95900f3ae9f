// Motion and physics actions: the force-driven velocity actions after one physics step, the
// tilt steering and its log lines, wrapping and clamping to the view, orbiting and colliders.
#include "tests/world/WorldTestSupport.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>

#include <cmath>
#include <numbers>

#include "platform/base/Log.h"
#include "platform/input/Accelerometer.h"
#include "platform/scene/SceneManager.h"
#include "scripting/motion/Ellipse.h"
#include "scripting/motion/Motion.h"
#include "scripting/motion/ScreenActions.h"
#include "world/GameCamera.h"

namespace zl::test {
namespace {

// Drives motion and physics actions through real objects: a test defines a type whose "go" event
// holds an action, spawns it, sends the event, steps the world once and reads back velocity,
// position, mass or log lines. The fixture's helpers build the object and run that path, and the
// expected numbers follow from this frame length. Gravity of −10 over one frame, for example,
// gives −10 × 1/60 ≈ −0.167 m/s, and a force F changes the speed by F / mass × 1/60.
constexpr float kDt = 1.0f / 60;

// The tests share singletons (the motion sample, the view, the camera, the definition cache), so
// the fixture puts the first three into a known state before a test starts, and the helpers clear
// the cache before they spawn.
class MotionActions : public ObjectWorldTest {
protected:
    void SetUp() override {
        ObjectWorldTest::SetUp();
        // The tilt sample lives in a singleton that outlasts a test, so a tilt left by an earlier
        // test would steer the objects of the next one.
        Motion::sharedInstance()->reset();
        // The wrap cases are worked out for this view, 320 × 480 with the camera at the origin. A
        // test that needs another size sets it again itself, as the ConstrainToScreen test does.
        SceneManager::shared().getView().setDesignResolutionSize(Size(320, 480), ResolutionPolicy::ShowAll);
        GameCamera::sharedInstance()->setPosition(Vec2());
    }

    /// A dynamic ball (radius 16 points, density 1) whose event "go" runs `action`.
    GameObject* ball(Dictionary* action, float x = 0, float y = 0, std::initializer_list<KeyValue> more = {}) {
        // The entries of `more` go in first, at the top level of the definition, which is how a
        // test gives the ball variables such as "move-speed" or "collisionScale" beside its
        // physics and events.
        Dictionary* def = D(more);
        def->setObject(D({{"body-type", S("dynamic")},
                          {"shape", D({{"type", S("circle")}, {"radius", S("16")}, {"density", S("1")}})}}),
                       "physics");
        def->setObject(D({{"go", A({action})}}), "events");
        define("ball", def);
        // Many tests define "ball" several times with different actions. The cache is emptied
        // after the new definition is in place and before the spawn, so that the spawn cannot pick
        // up the definition of an earlier ball.
        GameobjectDefCache::sharedInstance()->removeAllDefinitions();
        return spawn("ball", x, y);
    }
    /// A body-less object with a 20 × 20 sprite whose event "go" runs `action`.
    GameObject* marker(const std::string& type, Dictionary* action) {
        addBlankFrame("square.png", 20, 20);
        define(type, D({{"node", D({{"type", S("Sprite")}, {"frame", S("square.png")}})}, {"events", D({{"go", A({action})}})}}));
        GameobjectDefCache::sharedInstance()->removeAllDefinitions();
        return spawn(type);
    }
    // Without gravity, a change of velocity in the following step comes from the action under
    // test, so the expected values need no gravity term.
    void noGravity() { world->initPhysicsWithGravity(Vec2(0, 0), 32); }
    /// Sends "go", runs the action step, then one physics step.
    static void go(GameObject* object) {
        object->sendEvent("go");
        frames(1, kDt);
    }
    // The double negation cancels: tilt(0.5) feeds a reading of −0.5 g, which is delivered as
    // +0.5. Callers can therefore think in the sign that the actions see, where a positive x
    // steers to the right.
    static void tilt(double x, double y = 0) {
        // The delivered sample is the reading / g, negated.
        Accelerometer::shared().feedDeviceReading(-x * Accelerometer::kGravity, -y * Accelerometer::kGravity, 0, 0);
    }
};

// The ball starts at (−5, 7) and must be at (3, −2) after a single step, although the action's
// duration is 1 s. The motor's force therefore has to cover the whole difference in one frame,
// here 8 m/s in x and −9 m/s in y.
TEST_F(MotionActions, LinearMotorReachesItsVelocityInOneStepAndDrivesOnlyItsAxes) {
    noGravity();
    GameObject* both = ball(act("LinearMotor", {{"duration", S("1")}, {"velocity", D({{"x", S("3")}, {"y", S("-2")}})}}));
    both->setLinearVelocity(Vec2(-5, 7));
    go(both);
    EXPECT_NEAR(both->getLinearVelocity().x, 3, 1e-4);
    EXPECT_NEAR(both->getLinearVelocity().y, -2, 1e-4);

    world->initPhysicsWithGravity(Vec2(0, -10), 32);
    GameObject* onlyX = ball(act("LinearMotor", {{"duration", S("1")}, {"velocity", D({{"x", S("3")}, {"y", S("")}})}}));
    go(onlyX);
    EXPECT_NEAR(onlyX->getLinearVelocity().x, 3, 1e-4);
    EXPECT_NEAR(onlyX->getLinearVelocity().y, -10 * kDt, 1e-4);  // gravity alone
}

// The cap is an upper bound on the signed component, not on its size: the result is the smaller of
// speed and cap. So 8 under a cap of 5 becomes 5, 2 stays 2, and 2 under a cap of −5 becomes −5,
// which reverses the motion.
TEST_F(MotionActions, LinearVelocityLowersEachComponentToItsCap) {
    noGravity();
    struct Case {
        const char* cap;
        float before, after;
    };
    float x = 0;
    for (const Case& c : {Case{"5", 8, 5}, Case{"5", 2, 2}, Case{"-5", 2, -5}}) {
        // The balls are spawned 200 points apart, at x = 200, 400 and 600. With a radius of 16
        // points they cannot touch, so no collision alters the speeds that are compared.
        GameObject* object = ball(act("LinearVelocity", {{"velocity", D({{"x", S(c.cap)}})}}), x += 200);
        object->setLinearVelocity(Vec2(c.before, 4));
        object->sendEvent("go");
        frames(1, kDt);
        EXPECT_FLOAT_EQ(object->getLinearVelocity().x, c.after) << c.cap << " on " << c.before;
        EXPECT_FLOAT_EQ(object->getLinearVelocity().y, 4);  // no cap given
    }
}

// The first ball has a limit in x only, so its 12 comes down to 10 while its 3 in y stays as it
// was.
TEST_F(MotionActions, LimitLinearVelocityClampsAfterTheNextStepAndComposesWithOtherForces) {
    noGravity();
    GameObject* object = ball(act("LimitLinearVelocity", {{"x", D({{"max", S("10")}})}}));
    object->setLinearVelocity(Vec2(12, 3));
    go(object);
    EXPECT_NEAR(object->getLinearVelocity().x, 10, 1e-4);
    EXPECT_NEAR(object->getLinearVelocity().y, 3, 1e-4);

    // A motor pushing to 20 followed by the limit in one frame ends at the limit.
    Dictionary* def = D({{"physics", D({{"body-type", S("dynamic")},
                                        {"shape", D({{"type", S("circle")}, {"radius", S("16")}, {"density", S("1")}})}})},
                         {"events", D({{"go", A({act("LinearMotor", {{"duration", S("1")}, {"velocity", D({{"x", S("20")}})}}),
                                                  act("LimitLinearVelocity", {{"x", D({{"min", S("-4")}, {"max", S("6")}})}})})}})}});
    define("pushed", def);
    // This ball is at rest when both actions run. A limit that looked only at the body's present
    // speed of 0 would find nothing to clamp, and the motor's push would carry the ball to 20.
    // Ending at 6 requires the limit to count the force already applied in this frame, so the
    // order of motor first, limit second matters.
    GameObject* pushed = spawn("pushed");
    go(pushed);
    EXPECT_NEAR(pushed->getLinearVelocity().x, 6, 1e-4);
}

// An impulse changes the speed by impulse / mass, hence 2 / mass, with the mass read from the body
// rather than worked out from its radius. Both actions of the sequence must have taken effect
// after one frame, so neither takes up a frame of its own.
TEST_F(MotionActions, ImpulseAndGravityScaleActOnDynamicBodiesOnly) {
    noGravity();
    GameObject* object = ball(act("Sequence", {{"actions", A({act("LinearImpulse", {{"impulse", D({{"x", S("2")}})}}),
                                                               act("GravityScale", {{"scale", S("0.5")}})})}}));
    const float mass = object->getBody()->GetMass();
    go(object);
    EXPECT_NEAR(object->getLinearVelocity().x, 2 / mass, 1e-4);
    EXPECT_FLOAT_EQ(object->getBody()->GetGravityScale(), 0.5f);

    // Box2D gives a static body no velocity from an impulse, so the wall gets the same impulse as
    // the ball and has to stay at rest.
    define("wall", D({{"physics", D({{"body-type", S("static")}, {"shape", D({{"type", S("box")}, {"width", S("10")}, {"height", S("10")}})}})},
                      {"events", D({{"go", A({act("LinearImpulse", {{"impulse", D({{"x", S("2")}})}})})}})}}));
    GameObject* wall = spawn("wall");
    go(wall);
    EXPECT_EQ(wall->getLinearVelocity(), Vec2());
}

TEST_F(MotionActions, ForceTowardsAccelerometerSteersAndDamps) {
    noGravity();
    // The capture has to start before the ball is spawned, because the "initWithDef" lines are
    // written while the action is being built, before any event is sent. They also show the
    // defaults for a definition without values: force (3, 0) and damping 4.
    LogCapture logs;
    GameObject* object = ball(act("ForceTowardsAccelerometer"));
    EXPECT_EQ(logs.count("ForceTowardsAccelerometer initWithDef this force (3.000000,0.000000)"), 1u);
    EXPECT_EQ(logs.count("ForceTowardsAccelerometer initWithDef this damping : 4.000000"), 1u);
    EXPECT_EQ(logs.count("ForceTowardsAccelerometer initWithDef force1 is null"), 1u);
    EXPECT_EQ(logs.count("ForceTowardsAccelerometer initWithDef damping1 is null"), 1u);
    const float mass = object->getBody()->GetMass();

    tilt(0.5);  // each frame the tilt adds 0.5 × 3 m/s
    go(object);
    EXPECT_NEAR(object->getLinearVelocity().x, 1.5, 1e-4);
    EXPECT_NEAR(object->getLinearVelocity().y, 0, 1e-6);  // no vertical force by default

    tilt(0);  // no tilt: only the damping, −4 × v.x, slows it
    go(object);
    // The tilt adds its speed whatever the mass, but the damping is a plain force and is divided
    // by the mass. From 1.5 m/s it takes off 1.5 × 4 × 1/60 = 0.1, divided by the mass.
    EXPECT_NEAR(object->getLinearVelocity().x, 1.5f - 1.5f * 4 * kDt / mass, 1e-4);
    // The two frames so far had a non-zero force, from the tilt and then from the damping, and
    // wrote no step line. The next frame has neither and writes its lines once.
    EXPECT_EQ(logs.count("ForceTowardsAccelerometer step accelerometer x"), 0u);

    object->setLinearVelocity(Vec2());  // no tilt and at rest: the force is exactly zero
    go(object);
    EXPECT_EQ(logs.count("ForceTowardsAccelerometer step accelerometer x : 0.000000"), 1u);
    EXPECT_EQ(logs.count("ForceTowardsAccelerometer step game object body linear velocity x : 0.000000 "), 1u);

    logs.clear();
    // With both values given, the "is null" lines must be absent, and "max-speed" supplies the
    // force in both axes. The log was cleared first so that the lines of the first ball are not
    // counted again.
    ball(act("ForceTowardsAccelerometer", {{"max-speed", D({{"x", S("6")}, {"y", S("2")}})}, {"damping", S("1")}}));
    EXPECT_EQ(logs.count("force1 is null"), 0u);
    EXPECT_EQ(logs.count("damping1 is null"), 0u);
    EXPECT_EQ(logs.count("this force (6.000000,2.000000)"), 1u);
}

TEST_F(MotionActions, ScreenWrapMovesAnObjectThatLeftOneSideJustBeyondTheOther) {
    // The view is 320 × 480 from (0, 0); the marker is 20 × 20 around its position.
    struct Case {
        const char* side;
        Vec2 at, expected;
    };
    // An object wraps once its far edge has passed the side, and it lands with its near edge
    // exactly on the opposite one. At x = −11 the right edge is at −1, so the marker goes to 320 +
    // 10 = 330, where its left edge is at 320. The top and bottom cases do the same with 480.
    const Case cases[] = {
        {"left", {-11, 100}, {330, 100}},   // right edge at -1
        {"right", {331, 100}, {-10, 100}},  // left edge at 321
        {"top", {100, 491}, {100, -10}},
        {"bottom", {100, -11}, {100, 490}},
    };
    for (const Case& c : cases) {
        GameObject* object = marker(std::string("wrap-") + c.side, act("ScreenWrap", {{c.side, S("true")}}));
        object->setPosition(c.at);
        go(object);
        EXPECT_EQ(object->getPosition(), c.expected) << c.side;
    }
    GameObject* inside = marker("wrap-inside", act("ScreenWrap", {{"left", S("true")}, {"right", S("true")}}));
    // At x = −9 the right edge is at 1, one point inside the view, so the marker has to stay
    // although both horizontal sides are switched on.
    inside->setPosition(Vec2(-9, 100));  // still partly in view
    go(inside);
    EXPECT_EQ(inside->getPosition(), Vec2(-9, 100));
}

// The limits apply to the marker's edges in world space, while the marker is a child whose
// position is relative to its holder. That is why the checks convert back to world space and add
// or subtract 10, half the sprite's size.
TEST_F(MotionActions, ConstrainToScreenKeepsAMarkerInsideTheViewWithOffsets) {
    SceneManager::shared().getView().setDesignResolutionSize(Size(640, 960), ResolutionPolicy::ShowAll);
    define("holder", D({}));
    GameObject* holder = spawn("holder", 100, 2000);  // far above the view
    addBlankFrame("square.png", 20, 20);
    define("arrow", D({{"node", D({{"type", S("Sprite")}, {"frame", S("square.png")}})},
                       {"events", D({{"go", A({act("ConstrainToScreen", {{"TopOffset", S("10%")}, {"LeftOffset", S("30")}})})}})}}));
    GameObject* arrow = holder->addChildWithDef(D({{"type", S("arrow")}}));
    ASSERT_NE(arrow, nullptr);
    go(arrow);
    // Its top is 96 points (10% of 960) below the view's top; the left side was already clear.
    const Vec2 p = holder->convertToWorldSpace(arrow->getPosition());
    // The top edge belongs at 960 − 96 = 864, which puts the centre at 854. In x the left edge is
    // at 90, already beyond the offset of 30, so the centre stays at 100.
    EXPECT_FLOAT_EQ(p.y + 10, 960 - 96);
    EXPECT_FLOAT_EQ(p.x, 100);

    // Moving the holder to x = −50 carries the marker out on the left. The action must bring its
    // left edge back to 30, which means a centre at 40.
    holder->setPosition(Vec2(-50, 100));
    go(arrow);
    EXPECT_FLOAT_EQ(holder->convertToWorldSpace(arrow->getPosition()).x - 10, 30);

    // A text that is no number gives no value instead of 0, so a caller can tell it from a real
    // offset of 0. A plain number is taken in points, so 12.5 stays 12.5 whatever the second
    // argument, while a percentage is a share of it.
    EXPECT_FALSE(actions::ConstrainToScreen::offsetFromText("ten", 100).has_value());
    EXPECT_FALSE(actions::ConstrainToScreen::offsetFromText("", 100).has_value());
    EXPECT_FLOAT_EQ(*actions::ConstrainToScreen::offsetFromText("12.5", 100), 12.5f);
}

TEST_F(MotionActions, OrbitCirclesItsFocusAndClampsThePeriod) {
    define("centre", D({}));
    GameObject* centre = spawn("centre", 50, 60);
    define("moon", D({{"events", D({{"go", A({act("Orbit", {{"duration", S("10")}, {"focus", S("type")}, {"type", S("centre")},
                                                          {"radius", S("10")}, {"seconds-per-orbit", S("4")},
                                                          {"phase-degrees", S("90")}})})}})}}));
    GameObject* moon = spawn("moon");
    moon->sendEvent("go");
    frames(1, 1.0f);  // a quarter orbit on from 90 degrees: 180 degrees
    EXPECT_NEAR(moon->getPosition().x, centre->getPosition().x - 10, 1e-3);
    EXPECT_NEAR(moon->getPosition().y, 60, 1e-3);

    define("fast", D({{"events", D({{"go", A({act("Orbit", {{"duration", S("10")}, {"focus", S("type")}, {"type", S("centre")},
                                                          {"radius", S("10")}, {"seconds-per-orbit", S("0")}})})}})}}));
    GameObject* fast = spawn("fast");
    fast->sendEvent("go");
    frames(1, 0.001f);
    // A period of 0 would divide by zero, so it is raised to 0.0001 s. In 0.001 s that makes ten
    // whole turns, theta ≈ 62.83, and the object is back near its starting point at (60, 60).
    const float theta = 2 * std::numbers::pi_v<float> / 0.0001f * 0.001f;  // as if 0.0001 s per orbit
    EXPECT_NEAR(fast->getPosition().x, 50 + 10 * std::cos(theta), 1e-2);
    EXPECT_NEAR(fast->getPosition().y, 60 + 10 * std::sin(theta), 1e-2);

    GameObject* lonely = ball(act("Orbit", {{"duration", S("1")}}), 5, 5);  // focus target: none
    go(lonely);
    EXPECT_NEAR(lonely->getPosition().x, 5, 1e-3);
}

TEST_F(MotionActions, ScaleColliderRebuildsOnlyForARealChange) {
    GameObject* object = ball(act("ScaleCollider"), 0, 0, {{"collisionScale", S("1")}});
    // This pointer is good only as long as the collider is not rebuilt, since a rebuild replaces
    // the fixture. It is still used after the change to 1.0009, which is too small to cause one,
    // but after the change to 2 the fixture is fetched from the body again.
    b2Fixture* fixture = object->getBody()->GetFixtureList();
    const float base = fixture->GetShape()->m_radius;
    go(object);
    NodeVariables::setVariableText(*object, "1.0009", "collisionScale");
    go(object);
    EXPECT_FLOAT_EQ(fixture->GetShape()->m_radius, base);
    NodeVariables::setVariableText(*object, "2", "collisionScale");
    go(object);
    EXPECT_FLOAT_EQ(object->getBody()->GetFixtureList()->GetShape()->m_radius, 2 * base);
    // The mass has to follow the new shape: with density 1 it is π × (2 × base)², four times the
    // mass before.
    EXPECT_NEAR(object->getBody()->GetMass(), 4 * std::numbers::pi_v<float> * base * base, 1e-3);
}

TEST_F(MotionActions, FollowSetPositionAndPointAtTarget) {
    define("leader", D({}));
    GameObject* leader = spawn("leader", 40, 50);
    // The order of the two actions decides the angle. The follower first moves to (40 + 5, 50 − 5)
    // = (45, 45) and then points from there; seen from its starting point (0, 0) the leader would
    // lie in another direction. Rotation counts clockwise as positive, hence the −135.
    define("follower", D({{"events", D({{"go", A({act("FollowSpawner", {{"offset", D({{"x", S("5")}, {"y", S("-5")}})}}),
                                                   act("PointAtTarget")})}})}}));
    GameObject* follower = spawn("follower", 0, 0);
    follower->setSpawner(leader);
    follower->acquireTarget(leader);
    go(follower);
    EXPECT_EQ(follower->getPosition(), Vec2(45, 45));
    // The target is now at (−5, 5) from it: up and to the left, 135 degrees counter-clockwise.
    EXPECT_NEAR(follower->getRotation(), -135, 1e-3);

    GameObject* chaser = ball(act("Sequence", {{"actions", A({act("MoveTowardsTarget"), act("RotateBy", {{"duration", S("0.5")}})})}}), 200, 0,
                              {{"move-speed", S("4")}});
    chaser->acquireTarget(leader);
    chaser->setRotation(30);
    noGravity();
    go(chaser);
    // The direction is (−160, 50) scaled to length 1 and then multiplied by "move-speed", about
    // (−3.82, 1.19). The distance to the target therefore has no influence on the speed.
    const Vec2 way = (Vec2(40, 50) - Vec2(200, 0)).normalized() * 4;
    EXPECT_NEAR(chaser->getLinearVelocity().x, way.x, 1e-4);
    EXPECT_NEAR(chaser->getLinearVelocity().y, way.y, 1e-4);
    frames(40);
    EXPECT_NEAR(chaser->getRotation(), 30, 1e-3);  // RotateBy has no amount: it holds the rotation

    define("placed", D({{"events", D({{"go", A({act("SetPosition", {{"xVal", S("7")}, {"yVal", D({})}})})}})}}));
    // It starts at (1, 1) so that a y coordinate left alone, which would stay 1, can be told from
    // one set to 0.
    GameObject* placed = spawn("placed", 1, 1);
    go(placed);
    EXPECT_EQ(placed->getPosition(), Vec2(7, 0));  // a value that is not a text counts as 0
}

// Angles are in degrees, start at the bottom and run through the right-hand side: 0 gives y = 10 −
// 2, 90 gives x = 10 + 4 and 180 gives y = 10 + 2. The random point must fulfil the ellipse's
// equation, so it lies on the outline and not somewhere inside.
TEST(Ellipse, PointsAreMeasuredFromBelowTheCentre) {
    RefPtr<Ellipse> e = Ellipse::ellipseWithPosition(Vec2(10, 10), 4, 2);
    EXPECT_NEAR(e->getPositionOfAngle(0).y, 8, 1e-5);
    EXPECT_NEAR(e->getPositionOfAngle(90).x, 14, 1e-5);
    EXPECT_NEAR(e->getPositionOfAngle(180).y, 12, 1e-5);
    const Vec2 r = e->getRandomPosition();
    EXPECT_NEAR(((r.x - 10) / 4) * ((r.x - 10) / 4) + ((r.y - 10) / 2) * ((r.y - 10) / 2), 1, 1e-4);
    // This test has no world fixture, so it empties the autorelease pool itself, after giving up
    // its own reference.
    e.reset();
    drainAutoreleasePool();
}

}  // namespace
}  // namespace zl::test
