/*
 * Boxes a point or a float in a reference-counted object; the create functions hand out an
 * autoreleased box, while copy() returns one that the caller owns and must release.
 */
#include "world/PointContainer.h"

namespace zl {

PointContainer* PointContainer::createWithPoint(const Vec2& point) {
    PointContainer* box = new PointContainer();
    box->point = point;
    box->autorelease();
    return box;
}

Ref* PointContainer::copy() const {
    PointContainer* box = new PointContainer();
    box->point = point;
    return box;
}

FloatContainer* FloatContainer::createWithFloat(float value) {
    FloatContainer* box = new FloatContainer();
    box->value = value;
    box->autorelease();
    return box;
}

Ref* FloatContainer::copy() const {
    FloatContainer* box = new FloatContainer();
    box->value = value;
    return box;
}

}  // namespace zl
