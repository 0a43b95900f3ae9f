// The actions that choose the acting object's single target, and AddCollideWith:
// TargetNearestObject ("type", "range"), LookForTarget ("type"), LoseTarget, TargetParent,
// TargetSpawner, AddCollideWith ("type").
#pragma once

#include <string>

#include "world/GameObjectAction.h"

namespace zl::actions {

/// Targets the nearest object of "type" (within "range" points when it is above 0), unless a
/// target is held.
class TargetNearestObject : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(TargetNearestObject)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    std::string type_;
    float range_ = 0;
};

/// Targets the first object of "type" in sight, unless a target is held.
class LookForTarget : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(LookForTarget)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    std::string type_;
};

/// Drops the target.
class LoseTarget : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(LoseTarget)
    void update(float t) override;
};

/// Targets the parent object.
class TargetParent : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(TargetParent)
    void update(float t) override;
};

/// Targets the spawner.
class TargetSpawner : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(TargetSpawner)
    void update(float t) override;
};

/// Lets the object collide with "type".
class AddCollideWith : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(AddCollideWith)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    std::string type_;
};

}  // namespace zl::actions
