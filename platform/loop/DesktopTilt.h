// DesktopTilt: the desktop's stand-in for tilting the phone.
//
// The device is taken as lying flat, face up, and tilted about its long axis: a tilt of angle
// a to the right reads x = −g·sin a, z = +g·cos a (m/s², gravity included, as a phone reports
// it), which the accelerometer turns into a sample with x = sin a > 0. Holding the right (or
// left) arrow or D (or A) is a strong tilt of 30° (sin a = 0.5); the mouse adds a tilt that
// grows linearly with its distance from the window's centre up to another 30° at the edge,
// after a dead zone of 5 % of the half-width so that a mouse resting near the middle is still.
// The sum is held within ±90°.
#pragma once

namespace zl {

/// An accelerometer reading in m/s², gravity included.
struct DeviceReading {
    double x = 0, y = 0, z = 0;
};

/// Keys and mouse to a tilt reading.
class DesktopTilt {
public:
    /// sin of the tilt a held key gives.
    static constexpr double kKeyTilt = 0.5;
    /// sin of the tilt the mouse gives at the window's edge.
    static constexpr double kMouseTilt = 0.5;
    /// Around the centre, the fraction of the half-width where the mouse gives no tilt.
    static constexpr double kMouseDeadZone = 0.05;

    /// sin of the tilt (positive: right). `mouseOffset` is the mouse's horizontal distance
    /// from the centre in half-widths (−1 at the left edge, +1 at the right; 0 when outside).
    static double tiltSine(bool leftHeld, bool rightHeld, double mouseOffset);
    /// The device reading for a tilt whose sine is `sine`.
    static DeviceReading readingFor(double sine);
};

}  // namespace zl
