/*
 * Turns the latest tilt sample into a force on the object's dynamic body at every step. The gains
 * come from the definition, the sample from the shared Motion object, and the force adds to
 * whatever other actions have queued for the same physics step.
 */
#include "scripting/motion/ForceTowardsAccelerometer.h"

#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "scripting/motion/BodyPhysics.h"
#include "scripting/motion/Motion.h"
#include "world/GameObject.h"

namespace zl::actions {

// Creating the singleton here registers it with the accelerometer, so samples can arrive before
// the first step reads one.
ForceTowardsAccelerometer::ForceTowardsAccelerometer() { Motion::sharedInstance(); }

bool ForceTowardsAccelerometer::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    logDebug("ForceTowardsAccelerometer initWithDef");
    const Dictionary* maxSpeed = definition ? definition->dictionaryForKey("max-speed") : nullptr;
    const bool hasDamping = definition && definition->containsKey("damping");
    if (maxSpeed) {
        // Both components are replaced together; the defaults survive only when the whole
        // dictionary is absent.
        maxSpeedX_ = maxSpeed->floatForKey("x");
        maxSpeedY_ = maxSpeed->floatForKey("y");
    }
    if (hasDamping) damping_ = definition->floatForKey("damping");
    logDebug("ForceTowardsAccelerometer initWithDef this force (%f,%f)", maxSpeedX_, maxSpeedY_);
    logDebug("ForceTowardsAccelerometer initWithDef this damping : %f", damping_);
    if (!maxSpeed) log("ForceTowardsAccelerometer initWithDef force1 is null");
    if (!hasDamping) log("ForceTowardsAccelerometer initWithDef damping1 is null");
    return true;
}

void ForceTowardsAccelerometer::step(float dt) {
    const Acceleration& sample = Motion::sharedInstance()->getAccelerometerData();
    lastX_ = sample.x;
    lastY_ = sample.y;
    b2Body* body = body_physics::dynamicBody(getGameObject());
    if (!body || dt <= 0) return;
    const float g = body->GetMass() / dt;
    const float vx = body->GetLinearVelocity().x;
    // Only the tilt term is scaled by mass / dt. Mass 2 and dt 0.02 give g = 100, so tilt 0.5 at
    // gain 3 asks for 150; velocity 5 at damping 4 takes off 20, leaving 130.
    const float fx = g * static_cast<float>(lastX_ * maxSpeedX_) - vx * damping_;
    if (fx == 0) {
        logDebug("ForceTowardsAccelerometer step accelerometer x : %f", lastX_);
        logDebug("ForceTowardsAccelerometer step game object body linear velocity x : %f ", vx);
    }
    body_physics::addForce(body, b2Vec2(fx, g * static_cast<float>(lastY_ * maxSpeedY_)));
}

}  // namespace zl::actions
