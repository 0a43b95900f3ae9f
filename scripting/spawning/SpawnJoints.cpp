/*
 * Spawns an object and ties its Box2D body to the body of the acting object. SpawnObjectWithJoint
 * supplies the common path: spawnAndJoin spawns, checks that both bodies exist, and hands them to
 * createJoint, which each joint kind implements with the values its initWithDef read. The acting
 * object's body is always a and the spawned one b. Box2D creates no joints during a world step, so
 * spawnAndJoin must run outside one.
 */
#include "scripting/spawning/SpawnJoints.h"

#include <box2d/b2_distance_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_weld_joint.h>
#include <box2d/b2_world.h>

#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "world/GameObject.h"

namespace zl::actions {

namespace {
constexpr float kRadiansPerDegree = 0.017453292f;

// Lets the initWithDef methods read numbers without checking for a null definition first; they
// then get 0.
float floatKey(const Dictionary* d, const char* key) { return d ? d->floatForKey(key) : 0; }
}  // namespace

bool SpawnObjectWithJoint::initWithDef(Dictionary* definition, GameObjectDef* def) {
    SpawnObject::initWithDef(definition, def);
    if (definition) collideConnected_ = definition->boolForKey("collide-connected");
    return true;
}

bool SpawnObjectWithJoint::canCreateJointWithObject(const GameObject* object) const {
    const GameObject* self = getGameObject();
    return object && self && object->getBody() && self->getBody();
}

void SpawnObjectWithJoint::spawnAndJoin() {
    GameObject* spawned = spawnObject();
    // When either body is missing the spawned object stays in place, just without a joint.
    if (!canCreateJointWithObject(spawned)) return;
    createJoint(getGameObject()->getBody(), spawned->getBody());
}

bool SpawnObjectWithDistanceJoint::initWithDef(Dictionary* definition, GameObjectDef* def) {
    SpawnObjectWithJoint::initWithDef(definition, def);
    frequency_ = floatKey(definition, "frequency");
    dampingRatio_ = floatKey(definition, "damping");
    return true;
}

void SpawnObjectWithDistanceJoint::createJoint(b2Body* a, b2Body* b) {
    b2DistanceJointDef joint;
    // The anchors are world points, so both bodies must already be in their starting positions;
    // two centres 3 metres apart give a length of 3.
    joint.Initialize(a, b, a->GetWorldCenter(), b->GetWorldCenter());  // rigid at the current length
    joint.collideConnected = collideConnected_;
    // Box2D wants stiffness and damping, so the frequency in hertz and the damping ratio are
    // converted using the masses of both bodies.
    b2LinearStiffness(joint.stiffness, joint.damping, frequency_, dampingRatio_, a, b);
    a->GetWorld()->CreateJoint(&joint);
}

bool SpawnObjectWithRevoluteJoint::initWithDef(Dictionary* definition, GameObjectDef* def) {
    SpawnObjectWithJoint::initWithDef(definition, def);
    // Definitions give angles in degrees and Box2D takes radians: -45 becomes about -0.785.
    lowerAngle_ = floatKey(definition, "lower-angle") * kRadiansPerDegree;
    upperAngle_ = floatKey(definition, "upper-angle") * kRadiansPerDegree;
    maxMotorTorque_ = floatKey(definition, "max-motor-torque") * kRadiansPerDegree;
    motorSpeed_ = floatKey(definition, "motor-speed") * kRadiansPerDegree;
    if (definition) {
        limit_ = definition->boolForKey("limit");
        motor_ = definition->boolForKey("motor");
    }
    return true;
}

void SpawnObjectWithRevoluteJoint::createJoint(b2Body* a, b2Body* b) {
    b2RevoluteJointDef joint;
    // The pivot is the centre of a, so b swings around the acting object. Initialize also takes
    // the present relative rotation as angle zero, so the limits count from the pose at spawning.
    joint.Initialize(a, b, a->GetWorldCenter());
    joint.collideConnected = collideConnected_;
    joint.lowerAngle = lowerAngle_;
    joint.upperAngle = upperAngle_;
    joint.maxMotorTorque = maxMotorTorque_;
    joint.motorSpeed = motorSpeed_;
    // The limit angles and motor values have no effect unless their flags are on.
    joint.enableLimit = limit_;
    joint.enableMotor = motor_;
    a->GetWorld()->CreateJoint(&joint);
}

bool SpawnObjectWithWeldJoint::initWithDef(Dictionary* definition, GameObjectDef* def) {
    SpawnObjectWithJoint::initWithDef(definition, def);
    frequency_ = floatKey(definition, "frequency");
    dampingRatio_ = floatKey(definition, "damping");
    return true;
}

void SpawnObjectWithWeldJoint::createJoint(b2Body* a, b2Body* b) {
    b2WeldJointDef joint;
    // Fixes b in its present position and rotation relative to a, anchored at the centre of a.
    joint.Initialize(a, b, a->GetWorldCenter());
    joint.collideConnected = collideConnected_;
    // The angular version uses the bodies' rotational inertia. A frequency of 0 gives zero
    // stiffness, which a weld joint treats as rigid rather than loose.
    b2AngularStiffness(joint.stiffness, joint.damping, frequency_, dampingRatio_, a, b);
    // The world copies what it needs from the local definition and owns the joint, which it
    // destroys along with either body.
    a->GetWorld()->CreateJoint(&joint);
}

}  // namespace zl::actions
