// BodyPhysics: the body operations the motion actions share: finding a body of the wanted
// kind, reading the force Box2D has accumulated for the coming step, and velocity changes
// that wake the body.
#pragma once

#include <box2d/b2_body.h>

namespace zl {

class GameObject;

/// Helpers over an object's Box2D body (Box2D units throughout).
namespace body_physics {

/// The object's body when it is dynamic, else null.
b2Body* dynamicBody(const GameObject* object);
/// The object's body when it is not static, else null.
b2Body* movableBody(const GameObject* object);
/// The force applied to `body` since the last physics step (Box2D clears it after each step).
b2Vec2 accumulatedForce(const b2Body* body);
/// The velocity `body` will have after the coming step from its accumulated force alone:
/// v + (dt / m) · F (gravity and damping aside).
b2Vec2 predictedVelocity(const b2Body* body, float dt);
/// Adds `force` at the centre of mass and wakes the body.
void addForce(b2Body* body, const b2Vec2& force);
/// Sets the velocity; wakes the body when the new velocity is not zero.
void setVelocity(b2Body* body, const b2Vec2& velocity);

}  // namespace body_physics
}  // namespace zl
