#include "scripting/motion/BodyPhysics.h"

#include "world/GameObject.h"

namespace zl {

// Box2D 2.4 offers no getter for the force accumulator, yet the force-driven actions must add
// to what other actions already applied this step. An explicit instantiation may name a
// private member, which hands us a pointer to it once; nothing else reaches into b2Body.
namespace {
struct ForceMemberTag {};
b2Vec2 b2Body::*forceMember(ForceMemberTag);
template <b2Vec2 b2Body::*Member>
struct ForceMemberAccess {
    friend b2Vec2 b2Body::*forceMember(ForceMemberTag) { return Member; }
};
template struct ForceMemberAccess<&b2Body::m_force>;
}  // namespace

namespace body_physics {

b2Body* dynamicBody(const GameObject* object) {
    b2Body* body = object ? object->getBody() : nullptr;
    return body && body->GetType() == b2_dynamicBody ? body : nullptr;
}

b2Body* movableBody(const GameObject* object) {
    b2Body* body = object ? object->getBody() : nullptr;
    return body && body->GetType() != b2_staticBody ? body : nullptr;
}

b2Vec2 accumulatedForce(const b2Body* body) { return body->*forceMember(ForceMemberTag{}); }

b2Vec2 predictedVelocity(const b2Body* body, float dt) {
    const float mass = body->GetMass();
    b2Vec2 v = body->GetLinearVelocity();
    if (mass > 0) v += (dt / mass) * accumulatedForce(body);
    return v;
}

void addForce(b2Body* body, const b2Vec2& force) {
    body->SetAwake(true);  // also restarts its sleep time
    body->ApplyForceToCenter(force, false);
}

void setVelocity(b2Body* body, const b2Vec2& velocity) {
    if (velocity.x != 0 || velocity.y != 0) body->SetAwake(true);
    body->SetLinearVelocity(velocity);
}

}  // namespace body_physics
}  // namespace zl
