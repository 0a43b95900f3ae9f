// SpawnObject and SpawnObjectAtTarget: create an object in the acting object's pattern.
//
// The new object appears "offset-radius" points ahead of the spawner in its facing direction
// (from its pattern position plus "offset"), turned by "angle" − facing angle when
// "include-rotation" is set, and remembers its spawner. One that is at rest after it was built
// is sent off along the facing direction turned by "angle", at its own "move-speed".
// Keys: "type", "group" (pattern layer; the spawner's own by default), "spawn-rate" (read, no
// effect), "angle" (degrees), "offset" { "x", "y" }, "offset-radius", "include-rotation".
#pragma once

#include <string>

#include "platform/base/Geometry.h"
#include "world/GameObjectAction.h"

namespace zl::actions {

/// Spawns one object per run.
class SpawnObject : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(SpawnObject)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;
    /// The spawning step shared by every spawn action: the new object, or null.
    GameObject* spawnObject();

protected:
    std::string type_;
    std::string group_;
    bool hasGroup_ = false;
    float spawnRate_ = 0;
    float angle_ = 0;  // degrees, counter-clockwise
    Vec2 offset_;
    float offsetRadius_ = 0;
    bool includeRotation_ = false;
    double createdAt_ = 0;  // wall-clock seconds at initialisation (kept, not used)
};

/// Faces the target, then spawns; nothing without a target.
class SpawnObjectAtTarget : public SpawnObject {
public:
    ZL_ACTION_CLASS(SpawnObjectAtTarget)
    void update(float t) override;
};

}  // namespace zl::actions
