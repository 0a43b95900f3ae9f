// QLBRayCastCallback: keeps the closest fixture along a ray (sensors included): each report
// shortens the ray to its hit.
#pragma once

#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

namespace zl {

/// The closest hit of a Box2D ray cast.
class QLBRayCastCallback : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

    b2Fixture* fixture = nullptr;
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0};
    float fraction = 1;
};

}  // namespace zl
