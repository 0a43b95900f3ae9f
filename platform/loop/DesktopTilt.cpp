/*
 * Turns held keys and a mouse offset into the sine of a tilt, and that sine into gravity's
 * components.
 */
#include "platform/loop/DesktopTilt.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Accelerometer.h"

namespace zl {

double DesktopTilt::tiltSine(bool leftHeld, bool rightHeld, double mouseOffset) {
    double sine = (rightHeld ? kKeyTilt : 0) - (leftHeld ? kKeyTilt : 0);
    const double offset = std::clamp(std::isfinite(mouseOffset) ? mouseOffset : 0.0, -1.0, 1.0);
    // Rescaled so that the tilt grows from 0 at the dead zone's rim: offset 0.525 gives 0.475 /
    // 0.95 = 0.5.
    const double beyondDeadZone = std::max(0.0, std::fabs(offset) - kMouseDeadZone) / (1 - kMouseDeadZone);
    sine += std::copysign(beyondDeadZone * kMouseTilt, offset);
    return std::clamp(sine, -1.0, 1.0);
}

DeviceReading DesktopTilt::readingFor(double sine) {
    const double s = std::clamp(sine, -1.0, 1.0);
    return {-Accelerometer::kGravity * s, 0, Accelerometer::kGravity * std::sqrt(1 - s * s)};
}

}  // namespace zl
