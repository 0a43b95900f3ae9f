// ForceTowardsAccelerometer: steers a body by the device's tilt. Bound to a per-frame event it
// pushes the horizontal velocity each frame by tilt × "max-speed".x, less "damping" × the
// current horizontal velocity; the vertical push (tilt × "max-speed".y) has no damping.
// Keys: "max-speed" { "x", "y" } (3, 0), "damping" (4).
#pragma once

#include "world/GameObjectAction.h"

namespace zl::actions {

/// The tilt steering force.
class ForceTowardsAccelerometer : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(ForceTowardsAccelerometer)
    ForceTowardsAccelerometer();
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void step(float dt) override;

    float getMaxSpeedX() const { return maxSpeedX_; }
    float getMaxSpeedY() const { return maxSpeedY_; }
    float getDamping() const { return damping_; }

private:
    float maxSpeedX_ = 3, maxSpeedY_ = 0;  // metres per second per unit of tilt
    float damping_ = 4;
    double lastX_ = 0, lastY_ = 0;  // the sample of the latest step, units of gravity
};

}  // namespace zl::actions
