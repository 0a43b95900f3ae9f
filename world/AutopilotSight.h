// What the autopilot knows of motion in the world: where objects are in the world's space, the
// player's flight under gravity, and the size of physics shapes.
#pragma once

#include <cmath>

#include "platform/base/Geometry.h"

namespace zl {

class GameObject;
class World;

namespace autopilot {

/// Where an object is, in the world's own space (patterns may be mirrored or moved).
Vec2 worldPositionOf(const GameObject& object);

/// Half the size (points) of an object's physics shape; zero without a body.
Size halfSizeOf(const World& world, const GameObject& object);

/// The player's vertical flight under gravity, in points and seconds.
struct Flight {
    float y = 0;        // height now
    float vy = 0;       // upward speed
    float gravity = 0;  // downward acceleration

    /// How much higher it still rises; 0 when falling.
    float rise() const { return vy > 0 && gravity > 0 ? vy * vy / (2 * gravity) : 0; }
    /// Its height `t` seconds from now.
    float heightAt(float t) const { return y + vy * t - gravity * t * t / 2; }
    /// When it next comes down through `height` (the top of its rise when it never does).
    float timeDownTo(float height) const {
        if (gravity <= 0) return 0;
        const float d = vy * vy + 2 * gravity * (y - height);
        return d > 0 ? (vy + std::sqrt(d)) / gravity : vy / gravity;
    }
};

/// The player's flight from height `y` (points) with its body's speed and the world's gravity.
Flight flightOf(const World& world, const GameObject& player, float y);

}  // namespace autopilot
}  // namespace zl
