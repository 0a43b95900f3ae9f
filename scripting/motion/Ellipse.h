// Ellipse: points on an ellipse around a centre, by angle. Angles are measured from the
// downward axis, so angle 0 is the point below the centre and 90 degrees the point to its right.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"

namespace zl {

/// An ellipse in points.
class Ellipse : public Ref {
public:
    /// A new autoreleased circle of `radius` around `centre`.
    static Ellipse* ellipseWithPosition(const Vec2& centre, float radius);
    /// A new autoreleased ellipse with the two radii.
    static Ellipse* ellipseWithPosition(const Vec2& centre, float radiusX, float radiusY);
    bool initWithPosition(const Vec2& centre, float radius) { return initWithPosition(centre, radius, radius); }
    bool initWithPosition(const Vec2& centre, float radiusX, float radiusY);

    /// (centre.x + sin θ · radiusX, centre.y − cos θ · radiusY), θ in radians.
    Vec2 getPositionOfRadian(float radians) const;
    /// The same for an angle in degrees.
    Vec2 getPositionOfAngle(float degrees) const;
    /// The point at a random whole-degree angle (the strong random source).
    Vec2 getRandomPosition() const;
    /// The horizontal radius.
    float getRadius() const { return radiusX_; }
    /// Sets both radii.
    void setRadius(float radius) { radiusX_ = radiusY_ = radius; }
    const Vec2& getCentre() const { return centre_; }

private:
    Vec2 centre_;
    float radiusX_ = 0, radiusY_ = 0;
};

}  // namespace zl
