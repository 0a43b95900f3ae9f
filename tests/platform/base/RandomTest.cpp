// The program's generators: the 48-bit sequence, the clock, the strong source.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/Clock.h"
#include "platform/base/Random48.h"
#include "platform/base/StrongRandom.h"

namespace zl {
namespace {

// Compares each generator with something known: the C library's own sequence, a twin with the same
// seed, or a fixed start time. The clock and the strong source are shared instances, so their
// tests end by switching back to the system's time or randomness.
TEST(Random48, MatchesTheCLibrarySequence) {
    for (long seed : {0L, 1L, 42L, 1700000000L, -5L}) {
        Random48 ours(seed);
        ::srand48(seed);
        for (int i = 0; i < 50; ++i) {
            // Integer and double draws alternate on one state, so both kinds must advance it by
            // the same step to stay level.
            if (i % 2) EXPECT_EQ(ours.lrand48(), ::lrand48()) << seed;
            else EXPECT_DOUBLE_EQ(ours.drand48(), ::drand48()) << seed;
        }
    }
}

TEST(Random48, UniformIndexStaysInRangeAndUsesTheTopBits) {
    Random48 r(7);
    Random48 same(7);
    for (int i = 0; i < 1000; ++i) {
        // One raw draw per index keeps the twins in step.
        const long raw = same.lrand48();
        const int index = r.uniformIndex(6);
        // The raw value lies below 2147483648, so the fraction stays below 1: a raw 1073741824
        // gives 0.5 * 6 = 3.
        EXPECT_EQ(index, static_cast<int>(raw * (1.0 / 2147483648.0) * 6));
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 6);
    }
}

TEST(Clock, FixedClockStartsAtTheSeedAndAdvancesWithFrames) {
    Clock& clock = Clock::shared();
    clock.startFixed(1000);
    EXPECT_EQ(clock.timeSeed(), 1000);
    for (int i = 0; i < 90; ++i) clock.advance(1.0 / 60);
    // 90 frames of 1/60 s are 1.5 s; 1001.5 is cut to whole seconds.
    EXPECT_EQ(clock.timeSeed(), 1001);
    clock.useWallClock();
    EXPECT_GT(clock.timeSeed(), 1600000000);
}

TEST(StrongRandom, SeededSourceRepeatsAndStaysInRange) {
    StrongRandom& s = StrongRandom::shared();
    s.seed(9);
    uint32_t first[8];
    for (uint32_t& v : first) v = s.uniform(10);
    s.seed(9);
    for (uint32_t v : first) EXPECT_EQ(s.uniform(10), v);
    // An empty range yields 0.
    EXPECT_EQ(s.uniform(0), 0u);
    s.useSystemSource();
    for (int i = 0; i < 100; ++i) EXPECT_LT(s.uniform(3), 3u);
}

}  // namespace
}  // namespace zl
