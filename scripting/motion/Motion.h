// Motion: the latest tilt of the device, for the actions that steer by it.
//
// The engine delivers accelerometer samples in units of gravity with every axis negated
// (platform/input/Accelerometer.h); Motion keeps the last one as it came, without filtering.
#pragma once

#include "platform/input/Accelerometer.h"

namespace zl {

/// The process's tilt reader.
class Motion : public AccelerometerDelegate {
public:
    /// The singleton; created on first use and registered with the accelerometer then.
    static Motion* sharedInstance();
    /// Stores `sample` as the latest one.
    void didAccelerate(const Acceleration& sample) override;
    /// The latest sample, or an all-zero one before the first delivery.
    const Acceleration& getAccelerometerData() const { return latest_; }
    /// Forgets the latest sample (tests).
    void reset() { latest_ = Acceleration(); }

private:
    Motion() = default;
    Acceleration latest_;
};

}  // namespace zl
