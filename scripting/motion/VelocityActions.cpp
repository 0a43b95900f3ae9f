/*
 * Changes the motion of an object's Box2D body from settings in its definition. LinearMotor and
 * LimitLinearVelocity act in step, adding a force worked out from the velocity the body is about
 * to have, so forces queued earlier in the frame count and the order of actions matters. The
 * others act in update and set a velocity, an impulse or a gravity scale directly.
 */
#include "scripting/motion/VelocityActions.h"

#include <algorithm>

#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "scripting/motion/BodyPhysics.h"
#include "world/GameObject.h"

namespace zl::actions {

using namespace body_physics;

namespace {

/// Reads `key` of `d` into `out` when it holds a non-empty text; says whether it did.
bool readComponent(const Dictionary* d, const char* key, float& out) {
    if (!d) return false;
    const String* text = d->valueForKey(key);
    // Leaving the output untouched lets the caller's initial value stand for an absent component.
    if (text->isEmpty()) return false;
    out = text->floatValue();
    return true;
}

}  // namespace

// --- LinearMotor ------------------------------------------------------------------------------

bool LinearMotor::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInterval::initWithDef(definition, def);
    const Dictionary* velocity = definition ? definition->dictionaryForKey("velocity") : nullptr;
    // The flags separate an absent component from a zero one: "0" brakes that axis to a stop,
    // while an absent key leaves it free.
    driveX_ = readComponent(velocity, "x", velocityX_);
    driveY_ = readComponent(velocity, "y", velocityY_);
    return true;
}

void LinearMotor::step(float dt) {
    GameObjectActionInterval::step(dt);
    b2Body* body = dynamicBody(getGameObject());
    if (!body || dt <= 0) return;  // a zero frame cannot change a velocity
    const float mass = body->GetMass();
    const b2Vec2 predicted = predictedVelocity(body, dt);
    b2Vec2 force(0, 0);
    // Mass 2 and dt 0.02 give mass / dt = 100. A velocity of 1 with 50 already queued predicts
    // 1.5, so a wanted 3 needs 150 more.
    if (driveX_) force.x = (velocityX_ - predicted.x) * (mass / dt);
    if (driveY_) force.y = (velocityY_ - predicted.y) * (mass / dt);
    // With no driven axis the call is skipped, as even a zero force would wake the body.
    if (driveX_ || driveY_) addForce(body, force);
}

// --- LinearVelocity ---------------------------------------------------------------------------

bool LinearVelocity::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    const Dictionary* velocity = definition ? definition->dictionaryForKey("velocity") : nullptr;
    readComponent(velocity, "x", maxX_);
    readComponent(velocity, "y", maxY_);
    return true;
}

void LinearVelocity::update(float) {
    b2Body* body = movableBody(getGameObject());
    if (!body) return;
    const b2Vec2 v = body->GetLinearVelocity();
    // Caps from above only: (5, -9) under limits of 3 and 3 becomes (3, -9).
    setVelocity(body, b2Vec2(std::min(maxX_, v.x), std::min(maxY_, v.y)));
}

// --- LinearImpulse ----------------------------------------------------------------------------

bool LinearImpulse::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    const Dictionary* impulse = definition ? definition->dictionaryForKey("impulse") : nullptr;
    readComponent(impulse, "x", impulseX_);
    readComponent(impulse, "y", impulseY_);
    return true;
}

void LinearImpulse::update(float) {
    // An impulse changes the velocity at once by impulse / mass, whatever the frame time: 6 on
    // mass 2 adds 3. The true wakes a sleeping body, which would otherwise ignore it.
    if (b2Body* body = dynamicBody(getGameObject())) body->ApplyLinearImpulseToCenter(b2Vec2(impulseX_, impulseY_), true);
}

// --- GravityScale -----------------------------------------------------------------------------

bool GravityScale::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (definition) scale_ = definition->floatForKey("scale");
    return true;
}

void GravityScale::update(float) {
    GameObject* object = getGameObject();
    // The scale stays on the body after the action ends, until something sets another.
    if (object && object->getBody()) object->getBody()->SetGravityScale(scale_);
}

// --- LimitLinearVelocity ----------------------------------------------------------------------

bool LimitLinearVelocity::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (!definition) return true;
    const Dictionary* x = definition->dictionaryForKey("x");
    const Dictionary* y = definition->dictionaryForKey("y");
    readComponent(x, "min", minX_);
    readComponent(x, "max", maxX_);
    readComponent(y, "min", minY_);
    readComponent(y, "max", maxY_);
    return true;
}

void LimitLinearVelocity::step(float dt) {
    b2Body* body = dynamicBody(getGameObject());
    if (!body || dt <= 0) return;
    const float mass = body->GetMass();
    const b2Vec2 p = predictedVelocity(body, dt);
    // std::clamp is undefined when the upper bound is below the lower, so the inner max raises it;
    // with min 5 and max 2, the result is 5.
    const b2Vec2 clamped(std::clamp(p.x, minX_, std::max(minX_, maxX_)), std::clamp(p.y, minY_, std::max(minY_, maxY_)));
    // In range, nothing is added and the body may fall asleep. A predicted 8 against a maximum of
    // 5, with mass 1 and dt 0.02, gives a force of -150.
    if (clamped.x != p.x || clamped.y != p.y) addForce(body, (mass / dt) * (clamped - p));
}

}  // namespace zl::actions
