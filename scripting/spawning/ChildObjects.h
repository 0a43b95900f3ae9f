// SpawnChildObject and RemoveChildObject: attach objects of "child-type" as children of the
// acting object, or of every object of "parent-type" in the world, and take them off again.
#pragma once

#include <string>
#include <vector>

#include "world/GameObjectAction.h"

namespace zl::actions {

/// Adds one child of "child-type" (at "z") to each parent.
class SpawnChildObject : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(SpawnChildObject)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    std::string childType_, parentType_;
    float z_ = 0;
};

/// Removes every child object of "child-type" (its own type or an "isa" ancestor) from each
/// parent.
class RemoveChildObject : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(RemoveChildObject)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    std::string childType_, parentType_;
};

/// The acting object, or every object of `parentType` in its world when that is not empty.
std::vector<GameObject*> parentsFor(GameObject* self, const std::string& parentType);

}  // namespace zl::actions
