// PitchResampler: changes the pitch of a sound by resampling it, the way a tape played faster
// sounds higher: pitch 2 is an octave up and half as long, pitch 0.5 an octave down and twice
// as long. Samples are interleaved signed 16-bit frames (the mixer's own format).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zl {

/// The lowest and highest pitch played; a pitch outside is brought to the nearest one, and a
/// pitch that is not a positive number plays at 1.
inline constexpr float kMinimumPitch = 0.125f;
inline constexpr float kMaximumPitch = 8.0f;
/// `pitch` brought into [kMinimumPitch, kMaximumPitch] (1 when not a positive number).
float clampPitch(float pitch);

/// `frames` frames of `channels` interleaved samples at `pitch` (clamped), by linear
/// interpolation: floor(frames / pitch) frames, at least one when there was any.
std::vector<int16_t> resampleForPitch(const int16_t* samples, size_t frames, int channels, float pitch);

}  // namespace zl
