#pragma once

#include "picture/CurvePoint.h"
#include "platform/Types.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace sound {

// Frames a second of every sound the program makes.
inline constexpr int SoundFrameRate = 48000;
// Left and right.
inline constexpr int SoundChannels = 2;
// Each sample of the curve sounds for 2.5 ms.
inline constexpr int FramesPerCurveSample = SoundFrameRate / 400;

// 16-bit sound, left and right interleaved frame by frame.
struct StereoSound {
    std::vector<std::int16_t> values;

    std::size_t frames() const { return values.size() / SoundChannels; }
};

// Makes a sound block by block, as it is played, so that the first block can sound while the rest
// is still to be made. The blocks together hold exactly the values made all at once.
class SoundSynthesis {
  public:
    // The samples one after the other, each sounding for that many frames.
    SoundSynthesis(std::vector<picture::CurvePoint> samples, std::size_t framesPerSample);

    // Frames of the whole sound.
    std::size_t frames() const { return frames_; }
    // Frames not made yet.
    std::size_t framesLeft() const { return frames_ - made_; }
    // Makes the next frames into values, as many as fit or are left; returns how many it made.
    std::size_t makeInto(std::span<std::int16_t> values);

  private:
    void startSample(picture::CurvePoint sample);
    double noise();

    std::vector<picture::CurvePoint> samples_;
    std::size_t framesPerSample_;
    std::size_t frames_;
    std::size_t fade_;
    std::size_t made_ = 0;
    // The tone's point on the unit circle, from the phase 0.
    double cosine_ = 1;
    double sine_ = 0;
    std::mt19937 noise_;
    // The sample sounding now: its turn a frame, and its level in each channel.
    double turnCosine_ = 1;
    double turnSine_ = 0;
    double left_ = 0;
    double right_ = 0;
    bool noisy_ = false;
};

// The curve's samples one after the other, each for 2.5 ms: pitch 440 · 2^(2y/9) Hz, the phase
// running on from sample to sample, panned by x with equal power from full left at -9 to full
// right at 9, with a soft noise where y is negative. Its peak is -12 dBFS, and it fades in and
// out over 10 ms. The same samples give the same values on every run. A faster or slower playback
// gives each sample other than FramesPerCurveSample frames.
StereoSound curveSound(const std::vector<picture::CurvePoint>& samples,
                       std::size_t framesPerSample = FramesPerCurveSample);

// One sample's tone alone for that many frames, with the same pitch, pan, level and fades.
StereoSound sampleTone(picture::CurvePoint sample, std::size_t frames);

} // namespace sound
