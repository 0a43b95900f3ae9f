// The actions that drive a body's velocity: LinearMotor, LinearVelocity, LinearImpulse,
// GravityScale and LimitLinearVelocity.
//
// LinearMotor and LimitLinearVelocity work through the force accumulator rather than setting
// the velocity, so they compose with gravity, contacts and each other in one physics step.
// Velocities, impulses and forces are in Box2D units; only dynamic bodies take forces.
#pragma once

#include <limits>

#include "world/GameObjectAction.h"

namespace zl::actions {

/// Drives the body towards a velocity on the axes "velocity" names, every frame for "duration".
class LinearMotor : public GameObjectActionInterval {
public:
    ZL_ACTION_CLASS(LinearMotor)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void step(float dt) override;

private:
    bool driveX_ = false, driveY_ = false;
    float velocityX_ = 0, velocityY_ = 0;  // metres per second
};

/// Lowers each velocity component to at most "velocity"'s (an absent one keeps the body's).
class LinearVelocity : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(LinearVelocity)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    float maxX_ = std::numeric_limits<float>::max(), maxY_ = std::numeric_limits<float>::max();
};

/// Applies "impulse" (newton-seconds) at the centre of mass.
class LinearImpulse : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(LinearImpulse)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    float impulseX_ = 0, impulseY_ = 0;
};

/// Sets the body's gravity scale to "scale".
class GravityScale : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(GravityScale)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    float scale_ = 0;
};

/// Keeps the velocity after the coming step inside "x" and "y" ranges ("min", "max").
class LimitLinearVelocity : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(LimitLinearVelocity)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void step(float dt) override;

private:
    float minX_ = -std::numeric_limits<float>::max(), maxX_ = std::numeric_limits<float>::max();
    float minY_ = -std::numeric_limits<float>::max(), maxY_ = std::numeric_limits<float>::max();
};

}  // namespace zl::actions
