// ZL2Player: the player's character. A platform-class object that never touches anything
// physically (every contact is disabled before it is solved; its responses are scripted), keeps
// its velocity and position in self variables for the scripts ("linearVelocityX",
// "linearVelocityY" in metres per second, "positionX", "positionY" in points), bounces off
// platforms at most once per frame, and kills the objects that have fallen more than the
// culling distance (one window height) below it.
#pragma once

#include "gui/ObjFromName.h"
#include "platform/base/Geometry.h"
#include "world/ZL2GameObject.h"

namespace zl {

/// The player's character.
class ZL2Player : public ZL2GameObject {
public:
    ZL_REGISTRABLE_CLASS(ZL2Player)

    /// A new autoreleased player for `entry`, or null.
    static GameObject* gameObjectWithDefinition(Dictionary* entry);
    bool initWithDefinition(Dictionary* entry) override;

    /// Gives the body an upward speed of exactly impulse.y / mass, once per frame and only while
    /// it is not rising (newton-seconds).
    void bounceOffPlatformWithImpulse(const Vec2& impulse);
    /// The same bounce for collectables: whenever the body rises slower than the bounce would
    /// make it, and not limited to once per frame.
    void bounceOffCollectableWithImpulse(const Vec2& impulse);
    bool hasBounced() const { return bounced_; }
    /// Allows the next platform bounce (the per-frame tick does it).
    void clearBounced() { bounced_ = false; }
    /// Points below the player beyond which pattern objects are killed.
    float getCullingDistance() const { return cullingDistance_; }

    void onEnter() override;
    void update(float dt) override;
    /// Disables the contact for this step: the player passes through everything.
    void preSolveContact(b2Contact* contact, GameObject* other) override;

private:
    /// Applies (impulse.x, impulse.y − m · v.y) at the centre of mass.
    void applyCorrectedImpulse(const Vec2& impulse);
    void writeMotionVariables();
    void cullObjectsBelow();

    bool bounced_ = false;
    float cullingDistance_ = 0;  // points
};

}  // namespace zl
