// GameObject: the Box2D body and its one fixture, the collider shape, the geometry that
// follows the body, and mirroring. Units: node values in points and degrees clockwise; Box2D
// values in metres (points / PTM) and radians counter-clockwise.
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/Prefetch.h"
#include "platform/base/String.h"
#include "world/GameObject.h"
#include "world/Pattern.h"
#include "world/QLBRayCastCallback.h"
#include "world/World.h"

namespace zl {

namespace {

constexpr float kRadiansPerDegree = 0.017453292519943295f;
constexpr float kDegreesPerRadian = 57.29577951308232f;

// Box2D refuses chain links shorter than this (metres squared, with a margin).
constexpr float kMinChainLinkSquared = (b2_linearSlop * b2_linearSlop) * 1.0001f;

// The points of a "vertices" array, divided by `ptm`.
std::vector<b2Vec2> verticesOf(const Array& vertices, float ptm) {
    // Entries that are not dictionaries are skipped, so the result can be shorter than the array;
    // callers check the size of the result, not of the source. With a `ptm` of 32, x = 64 becomes
    // 2 metres.
    std::vector<b2Vec2> points;
    points.reserve(vertices.count());
    for (const RefPtr<Ref>& item : vertices) {
        const Dictionary* v = dynamic_cast<const Dictionary*>(item.get());
        if (!v) continue;
        points.emplace_back(v->floatForKey("x") / ptm, v->floatForKey("y") / ptm);
    }
    return points;
}

// A null dictionary gives the fallback too, so callers need no check of their own for a missing
// section.
float floatOr(const Dictionary* d, std::string_view key, float fallback) {
    return d ? d->floatForKey(key, fallback) : fallback;
}

}  // namespace

// --- Body and fixture --------------------------------------------------------------------------

GameObject* GameObject::fromBody(b2Body* body) {
    // The pointer is the one createBody stored in the body's user data, cast back to the very type
    // it was stored as. A body that had none stored gives null.
    return body ? reinterpret_cast<GameObject*>(body->GetUserData().pointer) : nullptr;
}

// Only a hint to the cache: no state changes. Finding the object already reads the body's user
// data, so this pays off when called some bodies ahead of the one being synced.
void GameObject::prefetchSync(b2Body* body) {
    // What syncNodeWithBody reads and writes: the node's position and rotation (in its first
    // two cache lines), the body pointer and the scale beside it.
    const GameObject* object = fromBody(body);
    if (!object) return;
    prefetchBytes(object, 2 * kCacheLineBytes);
    __builtin_prefetch(&object->body_);
}

// A missing "body-type" and an unknown word both give a static body, one that neither forces nor
// velocities move.
b2BodyType GameObject::physicsBodyType() const {
    const String* type = physics_ ? physics_->valueForKey("body-type") : nullptr;
    if (!type) return b2_staticBody;
    if (type->text() == "dynamic") return b2_dynamicBody;
    if (type->text() == "kinematic") return b2_kinematicBody;
    return b2_staticBody;
}

// Needs `physics_` to be set, as it is read without a check below. Without a world `body_` stays
// null, and the geometry methods then work on the node's own values.
void GameObject::createBody() {
    World* world = getWorld();
    if (!world || !world->getBox2DWorld()) {
        log("Object of type %s has physics but no world to put its body in", type_.c_str());
        return;
    }
    // Only the type is filled in, so the body starts at the physics world's origin with angle 0;
    // the node's present position is not carried over here.
    b2BodyDef bodyDef;
    bodyDef.type = physicsBodyType();
    body_ = world->getBox2DWorld()->CreateBody(&bodyDef);
    // The way back from the body to its object, read by fromBody. It is a raw pointer, so it holds
    // only while this object lives.
    body_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);

    const Dictionary& p = *physics_;
    // Each absent (or unreadable) key keeps the body's own default.
    body_->SetLinearDamping(p.floatForKey("linear-damping", body_->GetLinearDamping()));
    // Velocities go in as metres per second, without the division by `ptm_` that positions get;
    // getLinearVelocity and setLinearVelocity use the same unit.
    if (const Dictionary* v = p.dictionaryForKey("linear-velocity")) body_->SetLinearVelocity(b2Vec2(v->floatForKey("x"), v->floatForKey("y")));
    body_->SetAngularDamping(p.floatForKey("angular-damping", body_->GetAngularDamping()));
    if (p.containsKey("angular-velocity") && bodyDef.type != b2_staticBody)
        body_->SetAngularVelocity(p.floatForKey("angular-velocity"));  // wakes the body when not 0
    // Comes after the angular velocity on purpose or not, the order counts: Box2D zeroes the spin
    // when this flag changes, so a body with fixed rotation drops any "angular-velocity" set
    // above.
    body_->SetFixedRotation(p.boolForKey("fixed-rotation", body_->IsFixedRotation()));
    body_->SetGravityScale(p.floatForKey("gravity-scale", body_->GetGravityScale()));

    createFixture();
}

// Without a usable shape the body stays in the world with no fixture: it can move but touches
// nothing, and "collide-with" is not read.
void GameObject::createFixture() {
    b2Shape* shape = physicsShape();
    if (!shape) return;
    const Dictionary* s = physics_->dictionaryForKey("shape");
    if (const Array* types = s ? s->arrayForKey("collide-with") : nullptr) {
        for (size_t i = 0; i < types->count(); ++i) addCollideWith(types->stringAtIndex(i)->text());
    }
    b2FixtureDef fixtureDef;
    fixtureDef.shape = shape;
    fixtureDef.friction = floatOr(s, "friction", 0.2f);
    fixtureDef.restitution = floatOr(s, "restitution", 0.0f);
    fixtureDef.density = floatOr(s, "density", 0.0f);
    fixtureDef.isSensor = s && s->boolForKey("sensor");
    // Box2D clones the shape here. From now on the fixture has its own copy, which is why setScale
    // and updateBodyFlip change the fixture's shape while `shape_` keeps its built form.
    fixture_ = body_->CreateFixture(&fixtureDef);
}

// Builds the shape on the first call and returns the stored one afterwards. The object keeps
// ownership of the result.
b2Shape* GameObject::physicsShape() {
    if (shapeBuilt_) return shape_.get();
    // Set before the building starts, so a failure is remembered as well: later calls return null
    // without logging the problem again.
    shapeBuilt_ = true;
    const Dictionary* s = physics_ ? physics_->dictionaryForKey("shape") : nullptr;
    const std::string& type = s ? s->valueForKey("type")->text() : std::string();
    const float ptm = ptm_;
    const Size visual = visualNode_ ? visualNode_->getContentSize() : Size();

    if (type == "box") {
        // Both keys are needed, otherwise both sizes come from the visual node. The keys are taken
        // as half extents, as SetAsBox expects: "width" 32 at 32 points per metre gives a box 2
        // metres across, while a visual 32 points wide gives 1 metre.
        const bool sized = s->containsKey("width") && s->containsKey("height");
        boxHalfWidth_ = sized ? s->floatForKey("width") : visual.width * 0.5f;
        boxHalfHeight_ = sized ? s->floatForKey("height") : visual.height * 0.5f;
        if (!(boxHalfWidth_ > 0) || !(boxHalfHeight_ > 0)) {
            log("Object of type %s has defined a box shape but has no size. This could be because the object has no node defined.",
                type_.c_str());
            boxHalfWidth_ = boxHalfHeight_ = 1;
        }
        auto box = std::make_unique<b2PolygonShape>();
        box->SetAsBox(boxHalfWidth_ / ptm, boxHalfHeight_ / ptm);
        shape_ = std::move(box);
    } else if (type == "circle") {
        // Kept in points and unscaled, because setScale computes the fixture's radius from it each
        // time.
        circleRadius_ = s->floatForKey("radius", visual.width * 0.5f);
        auto circle = std::make_unique<b2CircleShape>();
        circle->m_radius = circleRadius_ / ptm;
        shape_ = std::move(circle);
    } else if (type == "chain" || type == "polygon") {
        // Kept beyond this call: updateBodyFlip starts from these unmirrored vertices whenever a
        // polygon is flipped.
        vertices_ = s->arrayForKey("vertices");
        const std::vector<b2Vec2> points = vertices_ ? verticesOf(*vertices_, ptm) : std::vector<b2Vec2>();
        if (type == "chain") {
            bool usable = points.size() >= 2;
            // Stops at the first link that is too short. Two equal neighbouring vertices have
            // distance 0 and so rule out the whole chain.
            for (size_t i = 1; usable && i < points.size(); ++i)
                usable = b2DistanceSquared(points[i - 1], points[i]) > kMinChainLinkSquared;
            if (!usable) {
                log("Object of type %s has a chain shape that needs at least two vertices, each apart from the last",
                    type_.c_str());
                return nullptr;
            }
            // An open chain: the ghost vertices continue its first and last links straight on.
            const size_t n = points.size();
            // For the points (0,0), (1,0), (1,2) the ghosts are (-1,0) and (1,4). They make a body
            // sliding over an end see a straight continuation instead of a corner.
            auto chain = std::make_unique<b2ChainShape>();
            chain->CreateChain(points.data(), static_cast<int32>(n), points[0] + (points[0] - points[1]),
                               points[n - 1] + (points[n - 1] - points[n - 2]));
            shape_ = std::move(chain);
        } else {
            // Checked here because Box2D asserts on counts outside its limits. Set then takes the
            // convex hull, so a concave outline loses its dents.
            if (points.size() < 3 || points.size() > static_cast<size_t>(b2_maxPolygonVertices)) {
                log("Object of type %s has a polygon shape with %zu vertices; 3 to %d are needed", type_.c_str(),
                    points.size(), b2_maxPolygonVertices);
                return nullptr;
            }
            auto polygon = std::make_unique<b2PolygonShape>();
            polygon->Set(points.data(), static_cast<int32>(points.size()));
            shape_ = std::move(polygon);
        }
    } else {
        // Also reached when the "shape" section is missing or its type is a word not handled
        // above.
        log("Object of type %s has no type defined in its physics shape property. Physics shapes require a type to be defined (box, circle, etc.)",
            type_.c_str());
    }
    return shape_.get();
}

// Both pointers are cleared before the world is called, so code reached from that call sees an
// object without a body, and a second call returns at once.
void GameObject::destroyBody() {
    if (!body_) return;
    b2Body* body = body_;
    body_ = nullptr;
    fixture_ = nullptr;
    if (World* world = getWorld()) {
        world->destroyBody(body);
    } else {
        // The world went first and took its bodies with it (it detaches them); nothing to free.
    }
}

// Forgets the body without freeing it, for the case where the world disposes of its bodies itself.
// Afterwards position and rotation come from the node again.
void GameObject::detachBody() {
    body_ = nullptr;
    fixture_ = nullptr;
}

// --- Geometry ----------------------------------------------------------------------------------

void GameObject::syncNodeWithBody() {
    // The body leads and the node follows. At 32 points per metre a body at (2, 1) turned by +90
    // degrees puts the node at (64, 32) with rotation -90.
    if (!body_) return;
    const b2Vec2& p = body_->GetPosition();
    const Vec2 position(p.x * ptm_, p.y * ptm_);
    const float degrees = -body_->GetAngle() * kDegreesPerRadian;
    // The calls name Node explicitly: this class's own setters would move the body and call back
    // into this method without end. Comparing first spares bodies at rest a needless write to the
    // node.
    if (!(Node::getPosition() == position)) Node::setPosition(position);
    if (Node::getRotation() != degrees) Node::setRotation(degrees);
}

// Reads the body directly, so the answer is current even when the node has not been synced since
// the last physics step.
Vec2 GameObject::getPosition() const {
    if (!body_) return Node::getPosition();
    const b2Vec2& p = body_->GetPosition();
    return {p.x * ptm_, p.y * ptm_};
}

void GameObject::setPosition(const Vec2& position) {
    if (!body_) {
        Node::setPosition(position);
        return;
    }
    // The angle is passed back unchanged because SetTransform replaces both values. The sync that
    // follows makes the node agree at once instead of after a later sync.
    body_->SetTransform(b2Vec2(position.x / ptm_, position.y / ptm_), body_->GetAngle());
    syncNodeWithBody();
}

float GameObject::rotation() const {
    return body_ ? body_->GetAngle() * kDegreesPerRadian : Node::getRotation();
}

void GameObject::setRotation(float degrees) {
    if (!body_) {
        Node::setRotation(degrees);
        return;
    }
    // The sign turns clockwise degrees into counter-clockwise radians: 90 becomes about -1.571.
    body_->SetTransform(body_->GetPosition(), -degrees * kRadiansPerDegree);
    syncNodeWithBody();
}

void GameObject::pointAt(const Vec2& point) {
    const Vec2 p = getPosition();
    // Turns the object's local +x axis towards the point. From (0,0) to (0,10) atan2 gives 90
    // degrees counter-clockwise, so the clockwise rotation set is -90. A point equal to the
    // position gives 0.
    setRotation(-(std::atan2(point.y - p.y, point.x - p.x) * kDegreesPerRadian));
}

void GameObject::setScale(float scale) {
    Node::setScale(scale);
    if (fixture_ && fixture_->GetType() == b2Shape::e_circle) {
        // Computed from the unscaled radius, so repeated calls do not compound: radius 16 at 32
        // points per metre gives 1 metre at scale 2, whatever the scale was before. Fixtures of
        // other shapes keep their size.
        fixture_->GetShape()->m_radius = scale * circleRadius_ / ptm_;
        // Moving the body in place refreshes the fixture's broad-phase box for the new radius.
        if (World* world = getWorld(); world && !world->getBox2DWorld()->IsLocked())
            body_->SetTransform(body_->GetPosition(), body_->GetAngle());
    }
    // Each child is given its own current scale again; the parent's scale is not multiplied into
    // it.
    for (size_t i = 0; i < getChildrenCount(); ++i) {
        Node* child = getChildren()[i].get();
        child->setScale(child->getScale());
    }
}

Vec2 GameObject::getPatternPosition() const {
    const Node* parent = getParent();
    // The position is relative to the parent, so it goes through world space before entering the
    // pattern's space. With no pattern the world position itself is returned.
    const Vec2 world = parent ? parent->convertToWorldSpace(getPosition()) : getPosition();
    const Pattern* pattern = getPattern();
    return pattern ? pattern->convertToNodeSpace(world) : world;
}

Vec2 GameObject::getLinearVelocity() const {
    if (!body_) return {};
    const b2Vec2& v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void GameObject::setLinearVelocity(const Vec2& velocity) {
    if (body_) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

void GameObject::setFacingDirection(const Vec2& direction) {
    // A zero vector is stored as it is, since it has no length to divide by. Otherwise only the
    // direction is kept: (3, 4) becomes (0.6, 0.8).
    facing_ = direction == Vec2() ? Vec2() : direction.normalized();
}

// The other object needs a body, as the hit is matched against it; this one may do without, in
// which case its node position is used.
bool GameObject::canSeeGameObject(const GameObject* other) const {
    World* world = getWorld();
    if (!other || !world || !world->getBox2DWorld() || !other->body_) return false;
    // Body positions: the ray runs between the two bodies in the physics world's own frame.
    const Vec2 from = getPosition() / ptm_;
    const Vec2 to = other->getPosition() / ptm_;
    if (from == to) return false;  // Box2D needs a ray of some length
    QLBRayCastCallback hit;
    world->getBox2DWorld()->RayCast(&hit, b2Vec2(from.x, from.y), b2Vec2(to.x, to.y));
    // True only when the fixture the callback ended up with belongs to the other object's body. No
    // hit at all leaves it null and counts as not seen.
    return hit.fixture && hit.fixture->GetBody() == other->body_;
}

// --- Mirroring ---------------------------------------------------------------------------------

void GameObject::setFlipX(bool flipped) {
    flipX_ = flipped;
    updateBodyFlip();
}

void GameObject::setFlipY(bool flipped) {
    flipY_ = flipped;
    updateBodyFlip();
}

// Mirrors cancel in pairs: a flipped object under one flipped ancestor is unflipped, under two it
// is flipped. Ancestors that are not game objects are passed over, but the walk goes on above
// them.
bool GameObject::worldFlipX() const {
    bool flipped = flipX_;
    for (const Node* n = getParent(); n; n = n->getParent()) {
        if (const GameObject* o = dynamic_cast<const GameObject*>(n); o && o->flipX_) flipped = !flipped;
    }
    return flipped;
}

bool GameObject::worldFlipY() const {
    bool flipped = flipY_;
    for (const Node* n = getParent(); n; n = n->getParent()) {
        if (const GameObject* o = dynamic_cast<const GameObject*>(n); o && o->flipY_) flipped = !flipped;
    }
    return flipped;
}

void GameObject::updateBodyFlip() {
    // Boxes are polygons to Box2D too, but have no `vertices_` and need no change, being symmetric
    // about their centre.
    if (fixture_ && fixture_->GetType() == b2Shape::e_polygon && vertices_) {
        // Starts from the declared vertices, not from the fixture's present ones, so flipping
        // twice gives back the first shape.
        std::vector<b2Vec2> points = verticesOf(*vertices_, ptm_);
        const bool fx = worldFlipX(), fy = worldFlipY();
        for (b2Vec2& p : points) {
            if (fx) p.x = -p.x;
            if (fy) p.y = -p.y;
        }
        // Mirroring on one axis turns a counter-clockwise outline clockwise; mirroring on both is
        // a half turn and leaves the order right.
        if (fx != fy) std::reverse(points.begin(), points.end());  // keeps the winding
        if (points.size() >= 3 && points.size() <= static_cast<size_t>(b2_maxPolygonVertices)) {
            static_cast<b2PolygonShape*>(fixture_->GetShape())->Set(points.data(), static_cast<int32>(points.size()));
            // Mirroring moves the centre of mass: the triangle (0,0), (3,0), (0,3) has it at
            // (1,1), and at (-1,1) after a flip in x.
            if (World* world = getWorld(); world && !world->getBox2DWorld()->IsLocked()) body_->ResetMassData();
        }
    }
    // The children's outlines depend on this object's flips through worldFlipX and worldFlipY, so
    // they are rebuilt as well, even though their own flags are unchanged.
    for (size_t i = 0; i < getChildrenCount(); ++i) {
        if (GameObject* child = dynamic_cast<GameObject*>(getChildren()[i].get())) child->updateBodyFlip();
    }
}

}  // namespace zl
