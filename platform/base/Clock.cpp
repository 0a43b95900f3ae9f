/*
 * Gives the time in seconds from one of two sources chosen by a flag: a simulated count or the
 * system clock.
 */
#include "platform/base/Clock.h"

#include <chrono>

namespace zl {

Clock& Clock::shared() {
    static Clock clock;
    return clock;
}

void Clock::startFixed(double startSeconds) {
    fixed_ = true;
    simulated_ = startSeconds;
}

void Clock::useWallClock() { fixed_ = false; }

double Clock::seconds() const {
    if (fixed_) return simulated_;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace zl
