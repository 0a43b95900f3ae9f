// The spawn actions that join the new object to the spawner with a Box2D joint. The spawner's
// body is body A, the new object's body B; "collide-connected" lets the two still collide.
// - SpawnObjectWithDistanceJoint: a rod between the two centres of mass, softened by
//   "frequency" (Hz) and "damping" (ratio) when a frequency is given.
// - SpawnObjectWithRevoluteJoint: a hinge at the spawner's centre of mass: "lower-angle",
//   "upper-angle" (degrees), "limit", "motor", "motor-speed" (degrees per second) and
//   "max-motor-torque" — all four numbers are read as degrees and turned into radians.
// - SpawnObjectWithWeldJoint: a weld at the spawner's centre of mass, "frequency", "damping".
// Box2D 2.4 takes stiffness and damping: the frequency and ratio are converted for the pair.
#pragma once

#include "scripting/spawning/SpawnObject.h"

class b2Body;

namespace zl::actions {

/// The base of the joint spawns; run on its own it spawns nothing.
class SpawnObjectWithJoint : public SpawnObject {
public:
    ZL_ACTION_CLASS(SpawnObjectWithJoint)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override {}
    /// Whether `object` exists and both it and the acting object have a body.
    bool canCreateJointWithObject(const GameObject* object) const;

protected:
    /// Spawns, then joins the new object with createJoint.
    void spawnAndJoin();
    /// Creates the joint between `a` (the spawner's body) and `b`.
    virtual void createJoint(b2Body* a, b2Body* b) {}
    bool collideConnected_ = false;
};

/// Spawns and joins with a distance joint.
class SpawnObjectWithDistanceJoint : public SpawnObjectWithJoint {
public:
    ZL_ACTION_CLASS(SpawnObjectWithDistanceJoint)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override { spawnAndJoin(); }

protected:
    void createJoint(b2Body* a, b2Body* b) override;
    float frequency_ = 0, dampingRatio_ = 0;
};

/// Spawns and joins with a revolute joint.
class SpawnObjectWithRevoluteJoint : public SpawnObjectWithJoint {
public:
    ZL_ACTION_CLASS(SpawnObjectWithRevoluteJoint)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override { spawnAndJoin(); }

protected:
    void createJoint(b2Body* a, b2Body* b) override;
    float lowerAngle_ = 0, upperAngle_ = 0;   // radians
    float maxMotorTorque_ = 0, motorSpeed_ = 0;  // the key's value × π/180
    bool limit_ = false, motor_ = false;
};

/// Spawns and joins with a weld joint.
class SpawnObjectWithWeldJoint : public SpawnObjectWithJoint {
public:
    ZL_ACTION_CLASS(SpawnObjectWithWeldJoint)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override { spawnAndJoin(); }

protected:
    void createJoint(b2Body* a, b2Body* b) override;
    float frequency_ = 0, dampingRatio_ = 0;
};

}  // namespace zl::actions
