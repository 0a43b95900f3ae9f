// Random48: the program's 48-bit linear congruential generator, the drand48/lrand48 sequence
// (X' = 0x5DEECE66D * X + 0xB mod 2^48), owned by the program instead of the C library's
// hidden state so that a run with a fixed seed repeats exactly.
#pragma once

#include <cstdint>

namespace zl {

/// The drand48 family as an object.
class Random48 {
public:
    /// The generator the whole program draws from.
    static Random48& shared();

    explicit Random48(long seed = 0) { srand48(seed); }

    /// As srand48: the low 32 bits of `seed` become the high bits of the state, 0x330E the low.
    void srand48(long seed);
    /// As lrand48: a non-negative integer in [0, 2^31).
    long lrand48();
    /// As drand48: a double in [0, 1).
    double drand48();
    /// A uniform index into `n` items: the integer part of lrand48() * 2^-31 * n.
    int uniformIndex(int n);

    uint64_t state() const { return state_; }

private:
    void step() { state_ = (0x5DEECE66DULL * state_ + 0xBULL) & ((1ULL << 48) - 1); }
    uint64_t state_ = 0;
};

}  // namespace zl
