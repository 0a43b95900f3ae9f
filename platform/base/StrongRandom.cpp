/*
 * Hands out 32-bit random numbers from the system's source or, once seeded, from a repeatable
 * sequence. uniform draws through next, so it follows whichever mode is set.
 */
#include "platform/base/StrongRandom.h"

#include <random>

namespace zl {

StrongRandom& StrongRandom::shared() {
    static StrongRandom source;
    return source;
}

void StrongRandom::seed(uint64_t seed) {
    seeded_ = true;
    state_ = seed;
}

void StrongRandom::useSystemSource() { seeded_ = false; }

uint32_t StrongRandom::next() {
    if (!seeded_) {
        static std::random_device device;
        return device();
    }
    // splitmix64: a small, well-mixed deterministic sequence
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

// limit is a multiple of n: for 10 it is 4294967290, so the top 6 values are redrawn. One call may
// therefore advance a seeded sequence by several steps.
uint32_t StrongRandom::uniform(uint32_t n) {
    if (n == 0) return 0;
    // rejection sampling keeps the draw unbiased
    const uint32_t limit = UINT32_MAX - UINT32_MAX % n;
    uint32_t r;
    do r = next(); while (r >= limit);
    return r % n;
}

}  // namespace zl
