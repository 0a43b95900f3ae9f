// Game objects with bodies: body settings, collider shapes and their failures, geometry that
// follows the body, mirroring of polygons, the drawing events, line of sight.
#include "tests/world/WorldTestSupport.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "platform/base/Log.h"

namespace zl::test {
namespace {

using GameObjectBody = ObjectWorldTest;

// Points per metre. Sizes in a definition are in points and Box2D holds metres, so the
// expectations divide by it: a radius of 10 points reads back as 10 / 32 = 0.3125.
constexpr float kPtm = 32;

// Wraps a shape in a "physics" block. The entries of more go in first, so a "body-type" or "shape"
// among them would be replaced by the arguments. setString and setObject take the value first and
// the key second. A null shape leaves the "shape" key out.
Dictionary* physics(const std::string& bodyType, Dictionary* shape, std::initializer_list<KeyValue> more = {}) {
    Dictionary* p = D(more);
    p->setString(bodyType, "body-type");
    if (shape) p->setObject(shape, "shape");
    return p;
}

// Definition values are text, so the coordinates are too: 32 becomes "32.000000".
Dictionary* vertex(float x, float y) { return D({{"x", S(std::to_string(x))}, {"y", S(std::to_string(y))}}); }

TEST_F(GameObjectBody, BodySettingsComeFromThePhysicsBlock) {
    struct Case {
        const char* bodyType;
        b2BodyType expected;
    };
    // The body type doubles as the object type's name, so each case gets a definition of its own.
    // "wobbly" names no Box2D body type and must come out static.
    for (const Case& c : {Case{"static", b2_staticBody}, Case{"kinematic", b2_kinematicBody},
                          Case{"dynamic", b2_dynamicBody}, Case{"wobbly", b2_staticBody}}) {
        define(c.bodyType, D({{"physics", physics(c.bodyType, D({{"type", S("circle")}, {"radius", S("4")}}))}}));
        EXPECT_EQ(spawn(c.bodyType)->getBody()->GetType(), c.expected) << c.bodyType;
    }

    Dictionary* shape = D({{"type", S("box")}, {"width", S("16")}, {"height", S("8")}, {"friction", S("0.5")},
                           {"restitution", S("0.25")}, {"density", S("2")}, {"sensor", S("true")},
                           {"collide-with", A({S("player"), S("coin")})}});
    define("mover", D({{"physics", physics("dynamic", shape, {{"linear-velocity", D({{"x", S("1")}, {"y", S("-2")}})},
                                                              {"linear-damping", S("0.5")}, {"angular-damping", S("0.25")},
                                                              {"angular-velocity", S("3")}, {"fixed-rotation", S("true")},
                                                              {"gravity-scale", S("0")}})}}));
    // Positions given to spawn are in points: (64, 32) puts the body at (2, 1) metres.
    GameObject* mover = spawn("mover", 64, 32);
    b2Body* body = mover->getBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(GameObject::fromBody(body), mover);
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().x, 1);  // Box2D units, not scaled
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().y, -2);
    EXPECT_FLOAT_EQ(body->GetLinearDamping(), 0.5f);
    EXPECT_FLOAT_EQ(body->GetAngularDamping(), 0.25f);
    EXPECT_FLOAT_EQ(body->GetAngularVelocity(), 0);  // "fixed-rotation" comes after and stops the spin
    EXPECT_TRUE(body->IsFixedRotation());
    EXPECT_FLOAT_EQ(body->GetGravityScale(), 0);
    EXPECT_FLOAT_EQ(body->GetPosition().x, 2);  // 64 points / 32
    const b2Fixture* fixture = mover->getFixture();
    EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.5f);
    EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.25f);
    EXPECT_FLOAT_EQ(fixture->GetDensity(), 2);
    EXPECT_TRUE(fixture->IsSensor());
    // 1 is Box2D's default category. The "collide-with" names are read back from the object, in
    // the order of the definition.
    EXPECT_EQ(fixture->GetFilterData().categoryBits, 1);
    EXPECT_EQ(mover->getCollideWith(), (std::vector<std::string>{"player", "coin"}));
    // Box2D's SetAsBox stores the corner (+hx, +hy) at index 2, so this vertex holds both
    // half-extents: 16 / 32 = 0.5 and 8 / 32 = 0.25.
    const b2Vec2 corner = static_cast<const b2PolygonShape*>(fixture->GetShape())->m_vertices[2];
    EXPECT_FLOAT_EQ(corner.x, 0.5f);  // "width" 16 is a half-extent in points
    EXPECT_FLOAT_EQ(corner.y, 0.25f);

    // With only a type and a radius in the shape, the fixture shows the same values as a plain
    // b2FixtureDef: friction 0.2, no bounce, no sensor.
    define("defaults", D({{"physics", physics("static", D({{"type", S("circle")}, {"radius", S("4")}}))}}));
    const b2Fixture* plain = spawn("defaults")->getFixture();
    EXPECT_FLOAT_EQ(plain->GetFriction(), 0.2f);
    EXPECT_FLOAT_EQ(plain->GetRestitution(), 0);
    EXPECT_FALSE(plain->IsSensor());
}

TEST_F(GameObjectBody, ShapesWithoutSizeOrTypeAreReportedOnce) {
    // A circle without a radius takes it from the node's frame: half of 20, not half of 30.
    addBlankFrame("disc.png", 20, 30);
    define("sized-by-node", D({{"node", D({{"type", S("Sprite")}, {"frame", S("disc.png")}})},
                               {"physics", physics("static", D({{"type", S("circle")}}))}}));
    EXPECT_FLOAT_EQ(spawn("sized-by-node")->getFixture()->GetShape()->m_radius, 10 / kPtm);

    struct Case {
        const char* type;
        Dictionary* shape;
        const char* logged;
        bool hasFixture;
    };
    // Only the box has a size to fall back on and still gets a fixture. A polygon needs three
    // vertices and a chain two, so the last two cases are each one short and end up without a
    // fixture, though the object itself is still made.
    const Case cases[] = {
        {"boxless", D({{"type", S("box")}}), "has defined a box shape but has no size", true},
        {"typeless", D({{"radius", S("3")}}), "has no type defined in its physics shape property", false},
        {"two-corners", D({{"type", S("polygon")}, {"vertices", A({vertex(0, 0), vertex(1, 1)})}}), "polygon shape with 2 vertices", false},
        {"one-link", D({{"type", S("chain")}, {"vertices", A({vertex(0, 0)})}}), "chain shape", false},
    };
    for (const Case& c : cases) {
        define(c.type, D({{"physics", physics("static", c.shape)}}));
        // A fresh capture for each case, opened just before the spawn, so the counts start from
        // zero. Both fragments must be found once: the complaint itself and the name of the type
        // it is about.
        LogCapture log;
        GameObject* object = spawn(c.type);
        EXPECT_EQ(log.count(c.logged), 1u) << c.type;
        EXPECT_EQ(log.count(std::string("Object of type ") + c.type), 1u) << c.type;
        EXPECT_EQ(object->getFixture() != nullptr, c.hasFixture) << c.type;
    }
    const b2Vec2 corner = static_cast<const b2PolygonShape*>(spawn("boxless")->getFixture()->GetShape())->m_vertices[2];
    EXPECT_FLOAT_EQ(corner.x, 1 / kPtm);  // one point each way

    // Three vertices are enough for a chain, and it stays a chain shape instead of being closed
    // into a polygon.
    define("rope", D({{"physics", physics("static", D({{"type", S("chain")},
                                                        {"vertices", A({vertex(0, 0), vertex(32, 0), vertex(64, 32)})}}))}}));
    EXPECT_EQ(spawn("rope")->getFixture()->GetType(), b2Shape::e_chain);
}

TEST_F(GameObjectBody, GeometryFollowsTheBody) {
    // Without gravity the dynamic body moves only by the velocity set below, so the distance after
    // 60 frames can be worked out.
    define("wheel", D({{"physics", physics("dynamic", D({{"type", S("circle")}, {"radius", S("8")}}), {{"gravity-scale", S("0")}})}}));
    GameObject* wheel = spawn("wheel", 10, 20);
    // setRotation takes the node's clockwise degrees. The body turns the other way and in radians,
    // so 30 becomes -30 degrees, about -0.524.
    wheel->setRotation(30);
    EXPECT_NEAR(wheel->rotation(), -30, 1e-4);  // the body angle, counter-clockwise
    EXPECT_NEAR(wheel->getRotation(), 30, 1e-4);  // the node shows it clockwise
    EXPECT_NEAR(wheel->getBody()->GetAngle(), -30 * 3.14159265f / 180, 1e-5);

    wheel->setPosition(Vec2(64, 96));
    EXPECT_FLOAT_EQ(wheel->getBody()->GetPosition().x, 2);
    EXPECT_FLOAT_EQ(wheel->getBody()->GetPosition().y, 3);
    // The velocity is in metres, the position in points: 1 metre in a second is 32 points, from 64
    // to 96. The half point of tolerance leaves room for rounding over the steps.
    wheel->setLinearVelocity(Vec2(1, 0));
    frames(60);  // one second at 1 metre per second
    EXPECT_NEAR(wheel->getPosition().x, 96, 0.5);
    // The qualified call reads the position stored in the node itself, so the comparison shows
    // that stepping the world moved the node along with the body.
    EXPECT_EQ(wheel->Node::getPosition(), wheel->getPosition());  // the node is where the body is

    // Scaling reaches the collider: 8 points times 2 is 16, or 0.5 metres. The fixture is fetched
    // again after the call, since a pointer kept from before might not be the current one.
    wheel->setScale(2);
    EXPECT_FLOAT_EQ(wheel->getFixture()->GetShape()->m_radius, 16 / kPtm);
    // The target is straight above, which is 90 degrees counter-clockwise from the x axis.
    wheel->pointAt(wheel->getPosition() + Vec2(0, 10));
    EXPECT_NEAR(wheel->rotation(), 90, 1e-3);

    // The direction is kept at unit length: (3, 4) has length 5, so x becomes 3 / 5 = 0.6. A zero
    // vector has no direction to scale to and stays zero.
    wheel->setFacingDirection(Vec2(3, 4));
    EXPECT_NEAR(wheel->facingDirection().x, 0.6f, 1e-6);
    wheel->setFacingDirection(Vec2());
    EXPECT_EQ(wheel->facingDirection(), Vec2());

    // The pattern's own offset of 500 must not show up in the pattern position, which stays the
    // (10, 20) given to spawn. The marker has no physics block, so this holds without a body.
    pattern->setPosition(Vec2(0, 500));
    define("marker", D({}));
    GameObject* marker = spawn("marker", 10, 20);
    EXPECT_EQ(marker->getPatternPosition(), Vec2(10, 20));
}

TEST_F(GameObjectBody, PolygonsAreMirroredByTheWorldFlips) {
    // The triangle lies wholly at x >= 0, from 0 to 32 points. Its smallest x therefore tells the
    // sides apart: 0 as defined, -32 / 32 = -1 when mirrored.
    Dictionary* triangle = D({{"type", S("polygon")}, {"vertices", A({vertex(0, 0), vertex(32, 0), vertex(0, 32)})}});
    define("wing", D({{"physics", physics("static", triangle)}, {"flip_horizontal", S("true")}}));
    define("plane", D({{"flip_horizontal", S("true")}, {"hasa", A({D({{"type", S("wing")}})})}}));
    define("glider", D({{"hasa", A({D({{"type", S("wing")}})})}}));

    // The first child that is a game object is the wing made by "hasa"; children that are other
    // nodes are passed over.
    auto wingOf = [](GameObject* owner) {
        for (const RefPtr<Node>& child : owner->getChildren()) {
            if (auto* o = dynamic_cast<GameObject*>(child.get())) return o;
        }
        // The cast gives both returns the same type, which the lambda's deduced return type
        // requires.
        return static_cast<GameObject*>(nullptr);
    };
    // Smallest x of the polygon in the body's own coordinates, in metres, so where the object
    // stands does not matter.
    auto minX = [](GameObject* o) {
        const auto* polygon = static_cast<const b2PolygonShape*>(o->getFixture()->GetShape());
        float x = 1e9f;
        for (int i = 0; i < polygon->m_count; ++i) x = std::min(x, polygon->m_vertices[i].x);
        return x;
    };

    GameObject* cancelled = wingOf(spawn("plane"));  // both flipped: the flips cancel
    EXPECT_FALSE(cancelled->worldFlipX());
    EXPECT_FLOAT_EQ(minX(cancelled), 0);
    GameObject* mirrored = wingOf(spawn("glider"));  // only the wing is flipped
    EXPECT_TRUE(mirrored->worldFlipX());
    EXPECT_FLOAT_EQ(minX(mirrored), -1);
    EXPECT_GT(mirrored->getBody()->GetMass() + 1, 0);  // the rebuilt polygon is valid (kept its winding)
    const auto* polygon = static_cast<const b2PolygonShape*>(mirrored->getFixture()->GetShape());
    // Negating x alone turns a counter-clockwise outline clockwise. Validate rejects that, because
    // it wants the other vertices to the left of every edge.
    EXPECT_TRUE(polygon->Validate());

    // Changing the flip on a living object must reshape its collider too, not only its picture.
    mirrored->setFlipX(false);
    EXPECT_FLOAT_EQ(minX(mirrored), 0);
}

TEST_F(GameObjectBody, DrawingEventsFollowTheCamera) {
    ObjectHooks::shared().rectIsOnCamera = [](const Rect& r) { return r.getMinY() <= 480 && r.getMaxY() >= 0; };
    addBlankFrame("ufo.png", 20, 20);
    define("ufo", D({{"node", D({{"type", S("Sprite")}, {"frame", S("ufo.png")}})},
                     {"events", D({{"onBeginDrawing", A({record("in")})}, {"onEndDrawing", A({record("out")})}})}}));
    GameObject* ufo = spawn("ufo", 100, 1000);
    ASSERT_NE(ufo->getVisualNode(), nullptr);
    frames(1);
    // An object counts as drawn from the start, so one that spawns out of view hears
    // "onEndDrawing" on its first frame. After that only a change sends an event, and the next two
    // frames stay silent.
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"ufo:out"}));
    EXPECT_FALSE(ufo->getVisualNode()->isVisible());
    frames(2);
    EXPECT_TRUE(takeJournal().empty());

    ufo->setPosition(Vec2(100, 100));  // scrolled into view
    frames(1);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"ufo:in"}));
    EXPECT_TRUE(ufo->getVisualNode()->isVisible());

    GameObject* near = spawn("ufo", 50, 50);  // starts in view: no event at all
    frames(2);
    EXPECT_TRUE(takeJournal().empty());
    EXPECT_TRUE(near->getVisualNode()->isVisible());
}

TEST_F(GameObjectBody, LineOfSightIsTheFirstFixtureAlongTheRay) {
    // "width" and "height" are half-extents, so the post at x = 50 covers 42 to 58 and cuts the
    // line from 0 to 100. Nothing stands between 0 and -100.
    Dictionary* post = D({{"physics", physics("static", D({{"type", S("box")}, {"width", S("8")}, {"height", S("8")}}))}});
    define("post", post);
    GameObject* eye = spawn("post", 0, 0);
    spawn("post", 50, 0);  // a wall between
    GameObject* hidden = spawn("post", 100, 0);
    GameObject* seen = spawn("post", -100, 0);
    EXPECT_FALSE(eye->canSeeGameObject(hidden));
    EXPECT_TRUE(eye->canSeeGameObject(seen));

    define("anything", D({}));
    define("picky", D({{"physics", physics("static", D({{"type", S("circle")}, {"radius", S("2")}, {"collide-with", A({S("post")})}}))}}));
    GameObject* picky = spawn("picky");
    // The question is put to the caller's own list only, so the answer can differ between the two
    // sides of a pair.
    EXPECT_TRUE(picky->canCollideWith(eye));
    EXPECT_FALSE(picky->canCollideWith(spawn("anything")));
    EXPECT_TRUE(eye->canCollideWith(picky));  // an empty list takes everything
    // Adding a name twice keeps one entry: "post" from the definition plus "anything" makes 2.
    picky->addCollideWith("anything");
    picky->addCollideWith("anything");
    EXPECT_EQ(picky->getCollideWith().size(), 2u);
}

}  // namespace
}  // namespace zl::test
