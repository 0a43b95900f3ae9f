/*
 * Gives the acting object a target, takes it away, or widens what the object collides with. The
 * two searching actions ask the world for objects of a type and respect a target already held, so
 * a new search needs the old target dropped first. The parent and spawner actions do not look at
 * the held target and can replace it.
 */
#include "scripting/spawning/TargetActions.h"

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "scripting/motion/FollowActions.h"
#include "world/GameObject.h"
#include "world/World.h"

namespace zl::actions {

namespace {
std::string typeKey(const Dictionary* definition) { return definition ? definition->valueForKey("type")->text() : std::string(); }
}  // namespace

bool TargetNearestObject::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    type_ = typeKey(definition);
    if (definition) range_ = definition->floatForKey("range");
    return true;
}

void TargetNearestObject::update(float) {
    GameObject* object = getGameObject();
    World* world = object ? object->getWorld() : nullptr;
    if (!world || object->getTarget()) return;
    GameObject* nearest = world->getNearestGameObjectTo(object, type_);
    // Nothing found: no target to announce.
    if (!nearest) return;
    // Only the nearest object is tested: with range_ 100, one at 120 leaves the target unset,
    // while one at exactly 100 is taken. A range_ of 0 or less sets no limit.
    if (range_ > 0 && worldPositionOf(object).distance(worldPositionOf(nearest)) > range_) return;
    object->acquireTarget(nearest);
}

bool LookForTarget::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    type_ = typeKey(definition);
    return true;
}

void LookForTarget::update(float) {
    GameObject* object = getGameObject();
    World* world = object ? object->getWorld() : nullptr;
    if (!world || object->getTarget()) return;
    const Array* candidates = world->gameObjectsOfType(type_);
    // The order of the array decides, not the distance: the first visible candidate wins and ends
    // the search.
    for (size_t i = 0; i < candidates->count(); ++i) {
        auto* candidate = candidates->objectAtIndexAs<GameObject>(i);
        if (candidate && object->canSeeGameObject(candidate)) {
            object->acquireTarget(candidate);
            return;
        }
    }
}

void LoseTarget::update(float) {
    if (GameObject* object = getGameObject()) object->loseTarget();
}

void TargetParent::update(float) {
    GameObject* object = getGameObject();
    if (!object) return;
    Node* parent = object->getParent();
    if (!parent) {
        // An object without a parent passes null on, whereas a parent that is a plain Node leaves
        // the current target untouched.
        object->acquireTarget(nullptr);
    } else if (auto* parentObject = dynamic_cast<GameObject*>(parent)) {
        object->acquireTarget(parentObject);
    }
}

void TargetSpawner::update(float) {
    // The spawner is the one spawnObject recorded with setSpawner; it is passed on without a null
    // check here.
    if (GameObject* object = getGameObject()) object->acquireTarget(object->getSpawner());
}

bool AddCollideWith::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    type_ = typeKey(definition);
    return true;
}

void AddCollideWith::update(float) {
    if (GameObject* object = getGameObject()) object->addCollideWith(type_);
}

}  // namespace zl::actions
