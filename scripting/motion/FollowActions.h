// The actions that place an object relative to another one or to a point: MoveTowardsTarget,
// MoveToTouch, Orbit, FollowParent, FollowSpawner, SetPosition and PointAtTarget.
// Positions are points in the object's parent space unless said otherwise.
#pragma once

#include <string>

#include "platform/base/Geometry.h"
#include "platform/input/TouchDelegate.h"
#include "world/GameObjectAction.h"

namespace zl::actions {

/// Sets the body velocity towards the target at the object's "move-speed" (metres per second).
class MoveTowardsTarget : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(MoveTowardsTarget)
    void update(float t) override;
};

/// Remembers where the player last touched; running it changes nothing on the object.
class MoveToTouch : public GameObjectActionInstant, public TouchDelegate {
public:
    ZL_ACTION_CLASS(MoveToTouch)
    ~MoveToTouch() override;
    /// Registers with the touch dispatcher (priority 0, not swallowing).
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    /// The latest touch location (points, scene coordinates).
    Vec2 getTouchLocation() const { return location_; }

private:
    Vec2 location_;
    bool registered_ = false;
};

/// Circles a focus object. Keys: "focus" ("target", "spawner", "parent", "type"), "type",
/// "radius" (points, 1), "seconds-per-orbit" (1), "phase-degrees" (0).
class Orbit : public GameObjectActionInterval {
public:
    ZL_ACTION_CLASS(Orbit)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void step(float dt) override;
    /// The running time of every run so far (seconds; never reset).
    float getTime() const { return time_; }

private:
    enum class Focus { Target, Spawner, Parent, Type };
    Focus focus_ = Focus::Target;
    std::string type_;
    float radius_ = 1, secondsPerOrbit_ = 1, phaseDegrees_ = 0;
    float time_ = 0;
};

/// Puts the object at its parent object's origin.
class FollowParent : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(FollowParent)
    void update(float t) override;
};

/// Puts the object at its spawner plus "offset" { "x", "y" }.
class FollowSpawner : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(FollowSpawner)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    Vec2 offset_;
};

/// Puts the object at the world point ("xVal", "yVal").
class SetPosition : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(SetPosition)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    Vec2 point_;
};

/// Turns the object to face its target.
class PointAtTarget : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(PointAtTarget)
    void update(float t) override;
};

/// The position of `object` in world space (points).
Vec2 worldPositionOf(const GameObject* object);

}  // namespace zl::actions
