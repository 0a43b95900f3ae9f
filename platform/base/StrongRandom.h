// StrongRandom: the platform's strong random source (the kernel's generator), which a test or
// a fixed run can replace by a seeded deterministic sequence.
#pragma once

#include <cstdint>

namespace zl {

/// The program's strong random source.
class StrongRandom {
public:
    static StrongRandom& shared();

    /// From now on, a deterministic sequence from `seed` (for tests and fixed runs).
    void seed(uint64_t seed);
    /// Back to the kernel's generator.
    void useSystemSource();

    /// 32 random bits.
    uint32_t next();
    /// A value in [0, n) for n > 0; 0 for n <= 0.
    uint32_t uniform(uint32_t n);

private:
    bool seeded_ = false;
    uint64_t state_ = 0;
};

}  // namespace zl
