/*
 * Adds or removes child objects on a set of parents. Both actions first call parentsFor to turn
 * the acting object and an optional parent type into a list, then work through that list. An empty
 * list, for want of an acting object, a world or a match, makes the action do nothing.
 */
#include "scripting/spawning/ChildObjects.h"

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "world/GameObject.h"
#include "world/World.h"

namespace zl::actions {

// An empty type selects just the acting object, and no world is needed for that. Otherwise the
// world's matches are copied into a separate vector, so callers do not walk the world's own array
// while they add or remove children. The pointers are not retained, so use the result at once.
std::vector<GameObject*> parentsFor(GameObject* self, const std::string& parentType) {
    std::vector<GameObject*> parents;
    if (!self) return parents;
    if (parentType.empty()) {
        parents.push_back(self);
        return parents;
    }
    World* world = self->getWorld();
    if (!world) return parents;
    const Array* all = world->gameObjectsOfType(parentType);
    for (size_t i = 0; i < all->count(); ++i) {
        if (auto* object = all->objectAtIndexAs<GameObject>(i)) parents.push_back(object);
    }
    return parents;
}

bool SpawnChildObject::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (!definition) return true;
    childType_ = definition->valueForKey("child-type")->text();
    parentType_ = definition->valueForKey("parent-type")->text();
    z_ = definition->floatForKey("z");
    return true;
}

void SpawnChildObject::update(float) {
    if (childType_.empty()) return;
    for (GameObject* parent : parentsFor(getGameObject(), parentType_)) {
        // Each parent gets its own entry, built as a small object definition. Numbers are stored
        // as text, so a z of 2.5 becomes "2.500000". Zero x and y are the child's position in its
        // definition.
        Dictionary* entry = Dictionary::create();
        entry->setString(childType_, "type");
        entry->setString(formatString("%f", 0.0), "x");
        entry->setString(formatString("%f", 0.0), "y");
        entry->setString(formatString("%f", z_), "z");
        // The child takes its parent's group, or an empty name when the parent has none.
        entry->setString(parent->group() ? *parent->group() : std::string(), "group");
        parent->addChildWithDef(entry);
    }
}

bool RemoveChildObject::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (!definition) return true;
    childType_ = definition->valueForKey("child-type")->text();
    parentType_ = definition->valueForKey("parent-type")->text();
    return true;
}

void RemoveChildObject::update(float) {
    for (GameObject* parent : parentsFor(getGameObject(), parentType_)) {
        // From the last child to the first, so that removing does not skip a neighbour.
        for (size_t i = parent->getChildrenCount(); i-- > 0;) {
            // Children that are plain nodes cast to null and stay attached.
            auto* child = dynamic_cast<GameObject*>(parent->getChildren()[i].get());
            if (child && child->isTypeOfGameObject(childType_)) child->removeFromParentAndCleanup(true);
        }
    }
}

}  // namespace zl::actions
