/*
 * Each draw advances the one 48-bit state before reading it, so every draw shifts the results of
 * later ones.
 */
#include "platform/base/Random48.h"

namespace zl {

Random48& Random48::shared() {
    static Random48 generator;
    return generator;
}

void Random48::srand48(long seed) {
    state_ = ((static_cast<uint64_t>(seed) & 0xFFFFFFFFULL) << 16) | 0x330EULL;
}

long Random48::lrand48() {
    step();
    return static_cast<long>(state_ >> 17);
}

double Random48::drand48() {
    step();
    return static_cast<double>(state_) / static_cast<double>(1ULL << 48);
}

int Random48::uniformIndex(int n) {
    // With n = 10, a draw of 2^30 gives 0.5 * 10, index 5.
    return static_cast<int>(static_cast<double>(lrand48()) * (1.0 / 2147483648.0) * n);
}

}  // namespace zl
