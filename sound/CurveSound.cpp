#include "sound/CurveSound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr double fullScale = 32767;
// -12 dBFS: 10^(-12/20) of full scale.
const double peak = fullScale * std::pow(10.0, -12.0 / 20.0);
constexpr double basePitch = 440;
constexpr std::size_t fadeFrames = SoundFrameRate / 100;
// Below the x axis the tone gives way to noise: the two shares add up to one, so the peak stays.
constexpr double noiseShare = 0.2;
// Any fixed seed: the noise is the same on every run.
constexpr std::mt19937::result_type noiseSeed = 16;

double pitchOf(Single y) {
    return basePitch * std::exp2(2.0 * double{y} / 9.0);
}

StereoSound madeWhole(SoundSynthesis synthesis) {
    StereoSound sound;
    sound.values.resize(synthesis.frames() * SoundChannels);
    synthesis.makeInto(sound.values);
    return sound;
}

} // namespace

// One tone continues from sample to sample, so that a change of pitch never jumps the waveform.
// The sines come from the C library: the same library gives the same values on every machine;
// another may differ in a last bit, which the rounding to 16 bits nearly always hides.
SoundSynthesis::SoundSynthesis(std::vector<CurvePoint> samples, std::size_t framesPerSample)
    : samples_(std::move(samples)), framesPerSample_(framesPerSample),
      frames_(samples_.size() * framesPerSample), fade_(std::min(fadeFrames, frames_ / 2)),
      noise_(noiseSeed) {}

void SoundSynthesis::startSample(CurvePoint sample) {
    step_ = 2 * std::numbers::pi * pitchOf(sample.y) / SoundFrameRate;
    const double angle = (double{sample.x} + 9) / 18 * std::numbers::pi / 2;
    left_ = std::cos(angle);
    right_ = std::sin(angle);
    noisy_ = sample.y < 0;
}

std::size_t SoundSynthesis::makeInto(std::span<std::int16_t> values) {
    const std::size_t count = std::min(values.size() / SoundChannels, framesLeft());
    for (std::size_t index = 0; index < count; ++index, ++made_) {
        if (made_ % framesPerSample_ == 0) {
            startSample(samples_[made_ / framesPerSample_]);
        }
        double value = std::sin(phase_);
        if (noisy_) {
            value = value * (1 - noiseShare) + noise() * noiseShare;
        }
        const std::size_t fromEnd = frames_ - 1 - made_;
        double gain = 1;
        if (made_ < fade_) {
            gain = double(made_) / double(fade_);
        } else if (fromEnd < fade_) {
            gain = double(fromEnd) / double(fade_);
        }
        values[index * SoundChannels] =
            static_cast<std::int16_t>(std::lround(value * left_ * gain * peak));
        values[index * SoundChannels + 1] =
            static_cast<std::int16_t>(std::lround(value * right_ * gain * peak));
        phase_ += step_;
        if (phase_ >= 2 * std::numbers::pi) {
            phase_ -= 2 * std::numbers::pi;
        }
    }
    return count;
}

// Uniform in [-1, 1). The engine's sequence is fixed by the C++ standard; the conversion is done
// here, because the library's distributions may differ from one library to another.
double SoundSynthesis::noise() {
    constexpr double half = 2147483648.0;
    return (double(noise_()) - half) / half;
}

StereoSound curveSound(const std::vector<CurvePoint>& samples) {
    return madeWhole(SoundSynthesis(samples, FramesPerCurveSample));
}

StereoSound sampleTone(CurvePoint sample, std::size_t frames) {
    return madeWhole(SoundSynthesis({sample}, frames));
}

} // namespace platform
