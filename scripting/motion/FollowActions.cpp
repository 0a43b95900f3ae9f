/*
 * Places or steers an object relative to its target, spawner, parent or a stored point. Settings
 * are read in initWithDef; the work is done when the action runs, in update or, for Orbit, in
 * step. Where two objects may have different parents, the spawner and target followers compare
 * them in world space and convert back before setting a position. When the object or the one it
 * refers to is missing, the run changes nothing on the object.
 */
#include "scripting/motion/FollowActions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchDispatcher.h"
#include "world/GameObject.h"
#include "world/NodeVariables.h"
#include "world/World.h"

namespace zl::actions {

Vec2 worldPositionOf(const GameObject* object) {
    // A node's position is relative to its parent, so the parent does the conversion; without one
    // the position already is the world position.
    const Node* parent = object->getParent();
    return parent ? parent->convertToWorldSpace(object->getPosition()) : object->getPosition();
}

namespace {

/// `worldPoint` in the space of `object`'s parent.
Vec2 toParentSpace(const GameObject* object, const Vec2& worldPoint) {
    const Node* parent = object->getParent();
    return parent ? parent->convertToNodeSpace(worldPoint) : worldPoint;
}

Vec2 readPoint(const Dictionary* d) {
    // A missing dictionary reads as (0, 0), which as an offset means none.
    return d ? Vec2(d->floatForKey("x"), d->floatForKey("y")) : Vec2();
}

}  // namespace

// --- MoveTowardsTarget ------------------------------------------------------------------------

void MoveTowardsTarget::update(float) {
    GameObject* object = getGameObject();
    GameObject* target = object ? object->getTarget() : nullptr;
    if (!target) return;
    // World space on both ends keeps the direction right under different parents. Normalizing
    // drops the distance: a target 3 right and 4 up with speed 10 gives (6, 8).
    const Vec2 direction = (worldPositionOf(target) - worldPositionOf(object)).normalized();
    object->setLinearVelocity(direction * static_cast<float>(NodeVariables::intForKey(*object, "move-speed")));
}

// --- MoveToTouch ------------------------------------------------------------------------------

MoveToTouch::~MoveToTouch() {
    // The dispatcher does not own its delegates: leave it before going away.
    if (registered_) TouchDispatcher::shared().removeDelegate(this);
}

bool MoveToTouch::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    // The flag keeps a repeated initWithDef from registering twice and tells the destructor
    // whether there is a registration to remove.
    if (!registered_) {
        TouchDispatcher::shared().addTargetedDelegate(this, 0, false);
        registered_ = true;
    }
    return true;
}

bool MoveToTouch::ccTouchBegan(Touch* touch) {
    location_ = touch->getLocation();
    // Returning true claims the touch, which a targeted delegate must do to receive its moves.
    return true;
}

void MoveToTouch::ccTouchMoved(Touch* touch) { location_ = touch->getLocation(); }

// --- Orbit ------------------------------------------------------------------------------------

bool Orbit::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInterval::initWithDef(definition, def);
    time_ = 0;
    if (!definition) return true;
    const std::string focus = definition->valueForKey("focus")->text();
    // Any text other than the three tested here selects the target.
    focus_ = focus == "spawner" ? Focus::Spawner : focus == "parent" ? Focus::Parent : focus == "type" ? Focus::Type : Focus::Target;
    type_ = definition->valueForKey("type")->text();
    // Read only when present, so an absent key leaves the default of 1 in place.
    if (definition->containsKey("radius")) radius_ = definition->floatForKey("radius");
    if (definition->containsKey("seconds-per-orbit")) secondsPerOrbit_ = definition->floatForKey("seconds-per-orbit");
    phaseDegrees_ = definition->floatForKey("phase-degrees");
    return true;
}

void Orbit::step(float dt) {
    // Time advances before the focus is looked up, so an object that loses its focus for a while
    // rejoins the circle at the angle it would have reached.
    time_ += dt;
    // Keeps the division below finite: a zero or negative period becomes 0.0001 seconds.
    const float period = std::clamp(secondsPerOrbit_, 0.0001f, 10000.0f);
    GameObjectActionInterval::step(dt);
    GameObject* object = getGameObject();
    if (!object) return;
    GameObject* focus = nullptr;
    switch (focus_) {
        case Focus::Target: focus = object->getTarget(); break;
        case Focus::Spawner: focus = object->getSpawner(); break;
        case Focus::Parent: focus = dynamic_cast<GameObject*>(object->getParent()); break;
        case Focus::Type:
            if (World* world = object->getWorld()) {
                Array* all = world->gameObjectsOfType(type_);
                focus = all->count() ? dynamic_cast<GameObject*>(all->objectAtIndex(0)) : nullptr;
            }
            break;
    }
    if (!focus) return;
    // With a phase of 90 degrees and 4 seconds per orbit, one second gives π/2 + π/2 = π, which
    // puts the object one radius to the left of the focus.
    const float theta = phaseDegrees_ * std::numbers::pi_v<float> / 180 + (2 * std::numbers::pi_v<float> / period) * time_;
    object->setPosition(focus->getPosition() + Vec2(std::cos(theta), std::sin(theta)) * radius_);
}

// --- FollowParent, FollowSpawner, SetPosition, PointAtTarget ----------------------------------

void FollowParent::update(float) {
    GameObject* object = getGameObject();
    // The zero vector is the parent's origin because positions are parent-relative. An object
    // under a plain node is left where it is.
    if (object && dynamic_cast<GameObject*>(object->getParent())) object->setPosition(Vec2());
}

bool FollowSpawner::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (definition) offset_ = readPoint(definition->dictionaryForKey("offset"));
    return true;
}

void FollowSpawner::update(float) {
    GameObject* object = getGameObject();
    GameObject* spawner = object ? object->getSpawner() : nullptr;
    // The offset is added after the conversion, so it is measured along the axes of the object's
    // parent, not the world's.
    if (spawner) object->setPosition(toParentSpace(object, worldPositionOf(spawner)) + offset_);
}

bool SetPosition::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (!definition) return true;
    // A value that is not a text counts as 0.
    const auto* x = definition->objectForKeyAs<String>("xVal");
    const auto* y = definition->objectForKeyAs<String>("yVal");
    point_ = Vec2(x ? x->floatValue() : 0, y ? y->floatValue() : 0);
    return true;
}

void SetPosition::update(float) {
    // Converted at each run, not when the definition is read, because the parent may have moved in
    // between.
    if (GameObject* object = getGameObject()) object->setPosition(toParentSpace(object, point_));
}

void PointAtTarget::update(float) {
    GameObject* object = getGameObject();
    GameObject* target = object ? object->getTarget() : nullptr;
    if (target) object->pointAt(target->getPosition());
}

}  // namespace zl::actions
