// Device readings become samples in units of gravity with every axis negated, delivered to
// each delegate once, with delegates that come and go during a delivery handled safely.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/input/Accelerometer.h"

namespace zl {
namespace {

class Sampler : public AccelerometerDelegate {
public:
    void didAccelerate(const Acceleration& sample) override {
        samples.push_back(sample);
        if (then) then();
    }
    std::vector<Acceleration> samples;
    std::function<void()> then;
};

TEST(Accelerometer, DeliversTheReadingInGravitiesNegated) {
    Accelerometer accelerometer;
    Sampler sampler;
    EXPECT_EQ(accelerometer.getLastSample().x, 0);  // nothing yet: a zero sample
    accelerometer.addDelegate(&sampler);
    accelerometer.addDelegate(&sampler);  // once only

    accelerometer.feedDeviceReading(-4.903325, 9.80665, 19.6133, 12.5);
    ASSERT_EQ(sampler.samples.size(), 1u);
    const Acceleration& s = sampler.samples[0];
    EXPECT_DOUBLE_EQ(s.x, 0.5);
    EXPECT_DOUBLE_EQ(s.y, -1);
    EXPECT_DOUBLE_EQ(s.z, -2);
    EXPECT_DOUBLE_EQ(s.timestamp, 12.5);
    EXPECT_DOUBLE_EQ(accelerometer.getLastSample().x, 0.5);
}

TEST(Accelerometer, DelegatesRemovedOrAddedDuringADelivery) {
    Accelerometer accelerometer;
    Sampler first, second, late;
    first.then = [&] {
        accelerometer.removeDelegate(&second);
        accelerometer.addDelegate(&late);
    };
    accelerometer.addDelegate(&first);
    accelerometer.addDelegate(&second);
    accelerometer.feedDeviceReading(0, 0, 9.8, 0);
    EXPECT_EQ(first.samples.size(), 1u);
    EXPECT_TRUE(second.samples.empty());  // removed before its turn
    EXPECT_TRUE(late.samples.empty());    // added during: from the next reading
    first.then = nullptr;
    accelerometer.feedDeviceReading(0, 0, 9.8, 0);
    EXPECT_EQ(late.samples.size(), 1u);
    EXPECT_FALSE(accelerometer.hasDelegate(&second));
}

}  // namespace
}  // namespace zl
