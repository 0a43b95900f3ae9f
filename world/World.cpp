#include "world/World.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "platform/base/Array.h"
#include "world/GameObject.h"
#include "world/Pattern.h"

namespace zl {

World::World() = default;

World* World::create() {
    return createAutoreleased<World>([](World& w) { return w.init(); });
}

World::~World() {
    if (!physics_) return;
    // Objects that outlive the world must not reach into it: they forget their bodies, which
    // go with the physics world.
    for (b2Body* body = physics_->GetBodyList(); body; body = body->GetNext()) {
        if (GameObject* object = GameObject::fromBody(body)) object->detachBody();
    }
}

void World::initPhysicsWithGravity(const Vec2& gravity, float ptmRatio) {
    gravity_ = gravity;
    ptmRatio_ = ptmRatio > 0 ? ptmRatio : 1;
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

void World::stepPhysics(float dt) {
    if (!physics_) return;
    physics_->Step(dt, kVelocityIterations, kPositionIterations);
    for (b2Body* body : doomedBodies_) physics_->DestroyBody(body);
    doomedBodies_.clear();
    for (b2Body* body = physics_->GetBodyList(); body; body = body->GetNext()) {
        if (GameObject* object = GameObject::fromBody(body)) object->syncNodeWithBody();
    }
}

void World::destroyBody(b2Body* body) {
    if (!body || !physics_) return;
    body->GetUserData().pointer = 0;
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
    const Vec2 origin = parent ? parent->convertToWorldSpace(from->getPosition()) : from->getPosition();
    for (const RefPtr<Pattern>& pattern : patterns_) {
        GameObject* candidate = pattern->getNearestGameObjectTo(from, type);
        if (!candidate) continue;
        const Node* p = candidate->getParent();
        const Vec2 at = p ? p->convertToWorldSpace(candidate->getPosition()) : candidate->getPosition();
        const float distance = origin.distance(at);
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

void World::update(float dt) { stepPhysics(dt); }

}  // namespace zl
