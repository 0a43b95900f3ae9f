/*
 * Walks the input in steps of the clamped pitch and blends the two input frames around each
 * position, channel by channel.
 */
#include "platform/media/PitchResampler.h"

#include <algorithm>
#include <cmath>

namespace zl {

float clampPitch(float pitch) {
    // The negated comparison also catches NaN, which compares false with everything.
    if (!(pitch > 0) || !std::isfinite(pitch)) return 1;
    return std::clamp(pitch, kMinimumPitch, kMaximumPitch);
}

std::vector<int16_t> resampleForPitch(const int16_t* samples, size_t frames, int channels, float pitch) {
    if (!samples || frames == 0 || channels <= 0) return {};
    const double step = clampPitch(pitch);
    const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(std::floor(static_cast<double>(frames) / step)));
    const size_t width = static_cast<size_t>(channels);
    std::vector<int16_t> out(outFrames * width);
    for (size_t i = 0; i < outFrames; ++i) {
        const double position = static_cast<double>(i) * step;
        const size_t first = std::min(static_cast<size_t>(position), frames - 1);
        // Four frames at pitch 0.5 give eight; the last sits at 3.5, where both neighbours are
        // frame 3, so the final sample is held.
        const size_t second = std::min(first + 1, frames - 1);
        const double fraction = position - static_cast<double>(first);
        for (size_t c = 0; c < width; ++c) {
            const double a = samples[first * width + c], b = samples[second * width + c];
            out[i * width + c] = static_cast<int16_t>(std::lround(a + (b - a) * fraction));
        }
    }
    return out;
}

}  // namespace zl
