// Clock: the program's notion of "now" in seconds, for everything that seeds from the time.
// In a fixed run (--seed N) it starts at N and advances only with simulated frame time, so
// time-seeded draws repeat; otherwise it reads the wall clock.
#pragma once

namespace zl {

/// The program's clock.
class Clock {
public:
    static Clock& shared();

    /// Switches to simulated time starting at `startSeconds`.
    void startFixed(double startSeconds);
    /// Switches back to the wall clock.
    void useWallClock();
    bool isFixed() const { return fixed_; }

    /// Advances simulated time by one frame step (seconds); ignored on the wall clock.
    void advance(double dt) { if (fixed_) simulated_ += dt; }
    /// Seconds since the epoch (or since the fixed start).
    double seconds() const;
    /// The whole seconds, as the time-seeded calls use them (what time(nullptr) would be).
    long timeSeed() const { return static_cast<long>(seconds()); }

private:
    bool fixed_ = false;
    double simulated_ = 0;
};

}  // namespace zl
