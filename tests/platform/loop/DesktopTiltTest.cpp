// Keys and mouse to a tilt, and the tilt to a device reading that the accelerometer turns
// into the sample the game steers by (positive x: to the right).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/Accelerometer.h"
#include "platform/loop/DesktopTilt.h"

namespace zl {
namespace {

TEST(DesktopTilt, KeysAndMouseAddUpToATilt) {
    struct Case {
        bool left, right;
        double mouse;
        double sine;
    };
    const Case cases[] = {
        {false, false, 0, 0},
        {false, true, 0, 0.5},        // a held key: a strong tilt of 30°
        {true, false, 0, -0.5},
        {true, true, 0, 0},           // both cancel
        {false, false, 1, 0.5},       // the mouse at the right edge
        {false, false, -1, -0.5},
        {false, false, 0.04, 0},      // resting near the centre
        {false, false, 0.525, 0.25},  // halfway past the dead zone
        {false, true, 1, 1},          // key and mouse together: as far as it goes
        {false, true, 7, 1},          // an offset outside the window counts as the edge
        {false, false, NAN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << c.right << " mouse " << c.mouse);
        EXPECT_NEAR(DesktopTilt::tiltSine(c.left, c.right, c.mouse), c.sine, 1e-12);
    }
}

TEST(DesktopTilt, ATiltToTheRightSteersRight) {
    Accelerometer accelerometer;
    const DeviceReading flat = DesktopTilt::readingFor(0);
    accelerometer.feedDeviceReading(flat.x, flat.y, flat.z, 0);
    EXPECT_DOUBLE_EQ(accelerometer.getLastSample().x, 0);
    EXPECT_DOUBLE_EQ(accelerometer.getLastSample().z, -1);  // flat, face up

    const DeviceReading right = DesktopTilt::readingFor(DesktopTilt::tiltSine(false, true, 0));
    EXPECT_NEAR(right.x, -4.903325, 1e-9);  // m/s², as the phone would read it
    accelerometer.feedDeviceReading(right.x, right.y, right.z, 0);
    EXPECT_NEAR(accelerometer.getLastSample().x, 0.5, 1e-12);
    EXPECT_NEAR(accelerometer.getLastSample().z, -std::sqrt(0.75), 1e-12);
    EXPECT_EQ(accelerometer.getLastSample().y, 0);
}

}  // namespace
}  // namespace zl
