// AnimateByMovement and AnimateByTarget: pick the object's animation from a direction, the
// body's velocity or the way to the target. The direction is matched to the nearest of nine
// reference angles (−180 to 180 in steps of 45 degrees) whose animation the object has:
// "move-e", "move-ne", ... or "target-e", "target-ne", ...; no direction at all plays "idle".
// Each remembers the direction number of the animation it last started, so a steady direction
// does not restart its animation.
#pragma once

#include <string>

#include "platform/base/Geometry.h"
#include "world/GameObjectAction.h"

namespace zl::actions {

/// The shared direction logic; `prefix` is "move-" or "target-".
class AnimateByDirection : public GameObjectActionInstant {
public:
    /// The direction number of the last animation started (0 before any, 1 for idle).
    int getCurrentDirection() const { return current_; }

protected:
    /// Shows the animation for `direction` (a zero vector means idle).
    void animateTowards(GameObject* object, const Vec2& direction, const char* prefix);

private:
    int current_ = 0;
};

/// Animates by the body's velocity; meant for a per-frame event.
class AnimateByMovement : public AnimateByDirection {
public:
    ZL_ACTION_CLASS(AnimateByMovement)
    void update(float t) override;
};

/// Animates by the direction to the target; meant for a per-frame event.
class AnimateByTarget : public AnimateByDirection {
public:
    ZL_ACTION_CLASS(AnimateByTarget)
    void update(float t) override;
};

}  // namespace zl::actions
