/*
 * Steps Box2D once per update and carries the outcome over to the patterns' objects. update
 * empties the contact records and lets Box2D step, during which the contact listener can add new
 * ones through noteContactBeganFor; then postponed bodies are destroyed, nodes follow their
 * bodies, and the records go out as events. Events and type queries take another path and walk the
 * active patterns in the order they were added. initPhysicsWithGravity has to come before
 * installContactHandlers, because the setters drop a listener or filter given while there is no
 * physics world.
 */
#include "world/World.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "world/GameCamera.h"
#include "world/GameObjectContactFilter.h"
#include "world/NodeVariables.h"
#include "world/PatternDef.h"
#include "world/PointContainer.h"
#include "world/QLBContactListener.h"
#include "world/GameObject.h"
#include "world/Pattern.h"

namespace zl {

World::World() = default;

World* World::create() {
    return createAutoreleased<World>([](World& w) { return w.init(); });
}

World::~World() {
    GameCamera* camera = GameCamera::sharedInstance();
    // The camera is a singleton and would otherwise go on referring to this world after it is
    // gone.
    if (camera->getWorld() == this) camera->setupWithWorld(nullptr);
    // The records hold references to objects. Left to the member destructors they would go after
    // physics_, since members are destroyed in reverse order of declaration.
    contactRecords_.clear();
    if (!physics_) return;
    physics_->SetContactListener(nullptr);
    physics_->SetContactFilter(nullptr);
    // Objects that outlive the world must not reach into it: they forget their bodies, which
    // go with the physics world.
    for (b2Body* body = physics_->GetBodyList(); body; body = body->GetNext()) {
        if (GameObject* object = GameObject::fromBody(body)) object->detachBody();
    }
}

void World::initPhysicsWithGravity(const Vec2& gravity, float ptmRatio) {
    gravity_ = gravity;
    // A ratio of zero or less becomes 1, so that points can be divided by it. At a ratio of 32,
    // 320 points are 10 metres.
    ptmRatio_ = ptmRatio > 0 ? ptmRatio : 1;
    // An existing Box2D world keeps its bodies and only takes the new gravity; bodies made under
    // another ratio are not rescaled here.
    if (physics_) {
        physics_->SetGravity(b2Vec2(gravity.x, gravity.y));
    } else {
        physics_ = std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y));
    }
    physics_->SetAllowSleeping(true);
    physics_->SetContinuousPhysics(true);
}

void World::setContactListener(b2ContactListener* listener) {
    if (physics_) physics_->SetContactListener(listener);
}

void World::setContactFilter(b2ContactFilter* filter) {
    if (physics_) physics_->SetContactFilter(filter);
}

// Not to be called during a step: assigning the pointers frees the earlier handlers, which Box2D
// would still be using.
void World::installContactHandlers() {
    listener_ = std::make_unique<QLBContactListener>(this);
    filter_ = std::make_unique<GameObjectContactFilter>();
    setContactListener(listener_.get());
    setContactFilter(filter_.get());
}

namespace {

constexpr int kSyncAhead = 4;  // bodies: how far ahead the sync after a step asks for their objects

// Variables a contact record leaves out: the object's own machinery.
bool isRecordedVariable(const std::string& name) {
    return name != "events" && name != "node" && name != "physics" && name != "animations";
}

Dictionary* recordedVariables(const Node& node) {
    // A node without variables gives an empty dictionary, so both variable keys are present in a
    // record.
    Dictionary* out = Dictionary::create();
    if (const Dictionary* vars = NodeVariables::variables(node)) {
        for (const auto& [name, value] : *vars)
            if (isRecordedVariable(name)) out->setObject(value.get(), name);
    }
    return out;
}

}  // namespace

// Position, rotation and velocity are boxed as they are at the contact, so the record still tells
// them after the step has moved the object. The object itself goes in by reference and may have
// changed by the time of delivery.
Dictionary* World::contactRecordFor(GameObject* object) const {
    Dictionary* record = Dictionary::create();
    record->setObject(object, "object");
    record->setObject(PointContainer::createWithPoint(object->getPosition()), "position");
    record->setObject(FloatContainer::createWithFloat(object->rotation()), "rotation");
    record->setObject(PointContainer::createWithPoint(object->getLinearVelocity()), "linearVelocity");
    record->setObject(recordedVariables(*object), "selfVariables");
    record->setObject(recordedVariables(*this), "worldVariables");
    return record;
}

void World::noteContactBeganFor(GameObject* seer, GameObject* seen) {
    if (!seer || !seen) return;
    // Both directions: the listener calls this for (a, b) and (b, a), so every new contact
    // leaves each object two records of the other.
    const std::pair<GameObject*, GameObject*> directions[] = {{seer, seen}, {seen, seer}};
    for (const auto& [who, other] : directions) {
        Array* records = static_cast<Array*>(contactRecords_.objectForPointerKey(who));
        // The first contact of a step makes the array and later ones append to it, so an object
        // gets one event with all its records.
        if (!records) {
            records = Array::create();
            contactRecords_.setObject(records, who);
        }
        records->addObject(contactRecordFor(other));
    }
}

void World::broadcastCollisionDetectionResults() {
    if (contactRecords_.empty()) return;
    // A copy: an event may remove objects (the records keep them alive until the next step).
    const std::vector<PointKeyDictionary::Entry> entries(contactRecords_.begin(), contactRecords_.end());
    for (const auto& [key, records] : entries) {
        GameObject* object = static_cast<GameObject*>(key.get());
        Dictionary* data = Dictionary::create();
        data->setObject(records.get(), "others");
        object->sendEvent("onContactsBegan", data);
    }
}

void World::setCameraEye(const Vec2& center, float eyeZ) {
    cameraCenter_ = center;
    cameraEyeZ_ = eyeZ;
}

void World::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    const float sx = getScaleX(), sy = getScaleY();
    AffineTransform shift;
    // The shift applies after the node's own scale, so the eye, given in unscaled world points, is
    // scaled first: an eye at x 100 with scale 0.5 moves the content by -50.
    shift.tx = -cameraCenter_.x * sx;
    shift.ty = -cameraCenter_.y * sy;
    Node::visit(renderer, shift.concat(parentTransform));
}

void World::stepPhysics(float dt) {
    if (!physics_) return;
    physics_->Step(dt, kVelocityIterations, kPositionIterations);
    // Step has returned, so destroying is allowed again. It comes before the sync so that the loop
    // below meets no postponed body.
    for (b2Body* body : doomedBodies_) physics_->DestroyBody(body);
    doomedBodies_.clear();
    // The objects are asked for a few bodies ahead: they lie all over the heap.
    b2Body* ahead = physics_->GetBodyList();
    // Moves the look-ahead four bodies on: while body 0 is synced, body 4 is prefetched. With four
    // bodies or fewer it is null and nothing is prefetched.
    for (int i = 0; i < kSyncAhead && ahead; ++i) ahead = ahead->GetNext();
    for (b2Body* body = physics_->GetBodyList(); body; body = body->GetNext()) {
        if (ahead) {
            GameObject::prefetchSync(ahead);
            ahead = ahead->GetNext();
        }
        if (GameObject* object = GameObject::fromBody(body)) object->syncNodeWithBody();
    }
}

void World::destroyBody(b2Body* body) {
    if (!body || !physics_) return;
    body->GetUserData().pointer = 0;
    // Box2D forbids destroying a body while it steps. The list is not checked for duplicates, so a
    // body may be handed in only once.
    if (physics_->IsLocked()) {
        doomedBodies_.push_back(body);
    } else {
        physics_->DestroyBody(body);
    }
}

void World::addPattern(Pattern* pattern) {
    if (!pattern) return;
    patterns_.emplace_back(pattern);
    addChild(pattern);
}

void World::removePattern(Pattern* pattern) {
    // Holds the pattern through both removals, as the list and the child list may own the last
    // references.
    RefPtr<Pattern> keep(pattern);
    auto it = std::find_if(patterns_.begin(), patterns_.end(), [&](const RefPtr<Pattern>& p) { return p.get() == pattern; });
    if (it != patterns_.end()) patterns_.erase(it);
    if (pattern && pattern->getParent() == this) removeChild(pattern, true);
}

Pattern* World::currentPattern() const { return patterns_.empty() ? nullptr : patterns_.back().get(); }

void World::sendEvent(std::string_view name) {
    // A copy: a handler may add or remove patterns.
    const std::vector<RefPtr<Pattern>> patterns = patterns_;
    for (const RefPtr<Pattern>& pattern : patterns) pattern->sendEvent(name);
}

Array* World::gameObjectsOfType(std::string_view type) const {
    Array* all = Array::create();
    for (const RefPtr<Pattern>& pattern : patterns_) {
        if (const Array* objects = pattern->gameObjectsOfType(type)) {
            for (const RefPtr<Ref>& object : *objects) all->addObject(object.get());
        }
    }
    return all;
}

GameObject* World::getNearestGameObjectTo(const GameObject* from, std::string_view type) const {
    if (!from) return nullptr;
    GameObject* best = nullptr;
    float bestDistance = 0;
    const Node* parent = from->getParent();
    // Patterns place their objects in coordinates of their own, so distances are compared in world
    // space.
    const Vec2 origin = parent ? parent->convertToWorldSpace(from->getPosition()) : from->getPosition();
    for (const RefPtr<Pattern>& pattern : patterns_) {
        GameObject* candidate = pattern->getNearestGameObjectTo(from, type);
        if (!candidate) continue;
        const Node* p = candidate->getParent();
        const Vec2 at = p ? p->convertToWorldSpace(candidate->getPosition()) : candidate->getPosition();
        const float distance = origin.distance(at);
        // On a tie the earlier pattern wins: with distances 120, 80 and 80 the second is returned.
        if (!best || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

void World::onEnter() {
    Node::onEnter();
    scheduleUpdateWithPriority(kPhysicsPriority);
}

void World::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void World::update(float dt) {
    // Clearing comes first, so that records stay readable between steps and none is delivered
    // twice.
    contactRecords_.clear();
    stepPhysics(dt);
    broadcastCollisionDetectionResults();
}

}  // namespace zl
