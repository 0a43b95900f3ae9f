/*
 * Maps an angle to a point on an axis-aligned ellipse: degrees and random angles are both reduced
 * to the radian form, which does the trigonometry. The factories hand out autoreleased objects, so
 * a caller that keeps one must retain it.
 */
#include "scripting/motion/Ellipse.h"

#include <cmath>
#include <numbers>

#include "platform/base/StrongRandom.h"

namespace zl {

Ellipse* Ellipse::ellipseWithPosition(const Vec2& centre, float radius) { return ellipseWithPosition(centre, radius, radius); }

Ellipse* Ellipse::ellipseWithPosition(const Vec2& centre, float radiusX, float radiusY) {
    auto* e = new Ellipse();
    if (!e->initWithPosition(centre, radiusX, radiusY)) {
        delete e;
        return nullptr;
    }
    e->autorelease();
    return e;
}

bool Ellipse::initWithPosition(const Vec2& centre, float radiusX, float radiusY) {
    centre_ = centre;
    radiusX_ = radiusX;
    radiusY_ = radiusY;
    return true;
}

Vec2 Ellipse::getPositionOfRadian(float radians) const {
    // With centre (0, 0) and radii 2 and 1, a quarter turn gives (2, 0).
    return {centre_.x + std::sin(radians) * radiusX_, centre_.y - std::cos(radians) * radiusY_};
}

Vec2 Ellipse::getPositionOfAngle(float degrees) const {
    return getPositionOfRadian(degrees / 360.0f * 2.0f * std::numbers::pi_v<float>);
}

Vec2 Ellipse::getRandomPosition() const {
    return getPositionOfAngle(static_cast<float>(StrongRandom::shared().next() % 360));
}

}  // namespace zl
