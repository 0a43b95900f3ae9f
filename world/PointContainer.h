// PointContainer: a reference-counted box holding one point, so points can travel in
// dictionaries and arrays (contact records).
#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"

namespace zl {

/// A boxed point.
class PointContainer : public Ref {
public:
    /// A new autoreleased box holding `point`.
    static PointContainer* createWithPoint(const Vec2& point);
    Vec2 getPoint() const { return point; }
    Ref* copy() const override;

    Vec2 point;
};

/// A boxed float (a contact record's "rotation", in degrees).
class FloatContainer : public Ref {
public:
    static FloatContainer* createWithFloat(float value);
    float getValue() const { return value; }
    Ref* copy() const override;

    float value = 0;
};

}  // namespace zl
