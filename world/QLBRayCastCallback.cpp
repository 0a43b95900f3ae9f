/*
 * Overwriting without comparing is enough: the returned fraction clips the ray, so a later report
 * is never farther.
 */
#include "world/QLBRayCastCallback.h"

namespace zl {

float QLBRayCastCallback::ReportFixture(b2Fixture* hit, const b2Vec2& at, const b2Vec2& n, float f) {
    fixture = hit;
    point = at;
    normal = n;
    fraction = f;
    return f;
}

}  // namespace zl
