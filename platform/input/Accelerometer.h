// Accelerometer: the device's tilt, as the game reads it.
//
// A platform source feeds the raw device reading (m/s² per axis, gravity included, as a phone
// sensor reports it); delegates receive it in units of gravity with every axis negated:
// reading / 9.80665 × −1. So a device lying flat and face up (reading z = +9.80665) gives
// z = −1, and tilting it to the right (its right edge down: reading x < 0) gives x > 0.
// Samples arrive on the main thread between frames; the last one is kept for readers that
// poll. Delegates are not retained: a delegate removes itself before it goes away.
#pragma once

#include <vector>

namespace zl {

/// One accelerometer sample: units of gravity (already converted) and seconds.
struct Acceleration {
    double x = 0, y = 0, z = 0;
    double timestamp = 0;
};

/// Receives accelerometer samples.
class AccelerometerDelegate {
public:
    virtual ~AccelerometerDelegate() = default;
    /// A new sample; `sample` stays valid (and is overwritten by later samples) for the process.
    virtual void didAccelerate(const Acceleration& sample) = 0;
};

/// Converts device readings and delivers them to the delegates.
class Accelerometer {
public:
    /// Standard gravity, m/s²: one unit of the delivered samples.
    static constexpr double kGravity = 9.80665;

    static Accelerometer& shared();

    /// Adds a delegate (once; adding it again changes nothing). One added during a delivery
    /// gets samples from the next one.
    void addDelegate(AccelerometerDelegate* delegate);
    /// Removes a delegate; one removed during a delivery is not called again.
    void removeDelegate(AccelerometerDelegate* delegate);
    bool hasDelegate(const AccelerometerDelegate* delegate) const;
    void removeAllDelegates();

    /// Delivers a device reading (m/s²) taken at `timestamp` seconds.
    void feedDeviceReading(double x, double y, double z, double timestamp);
    /// The last sample delivered (all zero before the first).
    const Acceleration& getLastSample() const { return last_; }

private:
    std::vector<AccelerometerDelegate*> delegates_;  // null where one left during a delivery
    Acceleration last_;
    bool delivering_ = false;
};

}  // namespace zl
