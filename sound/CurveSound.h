#pragma once

#include "platform/Types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Frames a second of every sound the program makes.
inline constexpr int SoundFrameRate = 48000;
// Left and right.
inline constexpr int SoundChannels = 2;
// Each sample of the curve sounds for 2.5 ms.
inline constexpr int FramesPerCurveSample = SoundFrameRate / 400;

// The point of one sample of the curve, as the plot set it.
struct CurvePoint {
    Single x, y;
};

// 16-bit sound, left and right interleaved frame by frame.
struct StereoSound {
    std::vector<std::int16_t> values;

    std::size_t frames() const { return values.size() / SoundChannels; }
};

// The curve's samples one after the other, each for 2.5 ms: pitch 440 · 2^(2y/9) Hz, the phase
// running on from sample to sample, panned by x with equal power from full left at -9 to full
// right at 9, with a soft noise where y is negative. Its peak is -12 dBFS, and it fades in and
// out over 10 ms. The same samples give the same values on every run. A faster or slower playback
// gives each sample other than FramesPerCurveSample frames.
StereoSound curveSound(const std::vector<CurvePoint>& samples,
                       std::size_t framesPerSample = FramesPerCurveSample);

// One sample's tone alone for that many frames, with the same pitch, pan, level and fades.
StereoSound sampleTone(CurvePoint sample, std::size_t frames);

} // namespace platform
