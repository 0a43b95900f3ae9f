// Accelerometer: conversion and delivery; removals during a delivery leave a hole that is
// closed afterwards, so the loop never sees the list move.
#include "platform/input/Accelerometer.h"

#include <algorithm>

#include "platform/input/InputRecorder.h"

namespace zl {

Accelerometer& Accelerometer::shared() {
    static Accelerometer* accelerometer = new Accelerometer();
    return *accelerometer;
}

void Accelerometer::addDelegate(AccelerometerDelegate* delegate) {
    if (delegate && !hasDelegate(delegate)) delegates_.push_back(delegate);
}

void Accelerometer::removeDelegate(AccelerometerDelegate* delegate) {
    auto it = std::find(delegates_.begin(), delegates_.end(), delegate);
    if (it == delegates_.end()) return;
    if (delivering_)
        *it = nullptr;
    else
        delegates_.erase(it);
}

bool Accelerometer::hasDelegate(const AccelerometerDelegate* delegate) const {
    return delegate && std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

void Accelerometer::removeAllDelegates() {
    if (delivering_)
        std::fill(delegates_.begin(), delegates_.end(), nullptr);
    else
        delegates_.clear();
}

void Accelerometer::feedDeviceReading(double x, double y, double z, double timestamp) {
    InputRecorder::shared().tilt(x, y, z);
    last_.x = -x / kGravity;
    last_.y = -y / kGravity;
    last_.z = -z / kGravity;
    last_.timestamp = timestamp;
    if (delivering_) return;  // a delegate fed a reading: it is stored, the loop below delivers it
    delivering_ = true;
    const size_t count = delegates_.size();  // delegates added now wait for the next sample
    for (size_t i = 0; i < count; ++i)
        if (delegates_[i]) delegates_[i]->didAccelerate(last_);
    delivering_ = false;
    std::erase(delegates_, nullptr);
}

}  // namespace zl
