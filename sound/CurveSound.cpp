#include "sound/CurveSound.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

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

// Continues one tone from sample to sample, so that a change of pitch never jumps the waveform.
// The sines come from the C library: the same library gives the same values on every machine;
// another may differ in a last bit, which the rounding to 16 bits nearly always hides.
class Synthesiser {
  public:
    explicit Synthesiser(std::size_t frames) { sound_.values.reserve(frames * SoundChannels); }

    void add(CurvePoint sample, std::size_t frames) {
        const double step = 2 * std::numbers::pi * pitchOf(sample.y) / SoundFrameRate;
        const double angle = (double{sample.x} + 9) / 18 * std::numbers::pi / 2;
        const double left = std::cos(angle);
        const double right = std::sin(angle);
        const bool noisy = sample.y < 0;
        for (std::size_t frame = 0; frame < frames; ++frame) {
            double value = std::sin(phase_);
            if (noisy) {
                value = value * (1 - noiseShare) + noise() * noiseShare;
            }
            values_.push_back(value * left);
            values_.push_back(value * right);
            phase_ += step;
            if (phase_ >= 2 * std::numbers::pi) {
                phase_ -= 2 * std::numbers::pi;
            }
        }
    }

    // The sound with its fades, rounded to 16 bits.
    StereoSound finish() {
        const std::size_t frames = values_.size() / SoundChannels;
        const std::size_t fade = std::min(fadeFrames, frames / 2);
        for (std::size_t frame = 0; frame < frames; ++frame) {
            const std::size_t fromEnd = frames - 1 - frame;
            double gain = 1;
            if (frame < fade) {
                gain = double(frame) / double(fade);
            } else if (fromEnd < fade) {
                gain = double(fromEnd) / double(fade);
            }
            for (int channel = 0; channel < SoundChannels; ++channel) {
                const double value = values_[frame * SoundChannels + channel] * gain * peak;
                sound_.values.push_back(static_cast<std::int16_t>(std::lround(value)));
            }
        }
        return std::move(sound_);
    }

  private:
    // Uniform in [-1, 1). The engine's sequence is fixed by the C++ standard; the conversion is
    // done here, because the library's distributions may differ from one library to another.
    double noise() {
        constexpr double half = 2147483648.0;
        return (double(noise_()) - half) / half;
    }

    double phase_ = 0;
    std::mt19937 noise_{noiseSeed};
    std::vector<double> values_;
    StereoSound sound_;
};

} // namespace

StereoSound curveSound(const std::vector<CurvePoint>& samples, std::size_t framesPerSample) {
    Synthesiser synthesiser(samples.size() * framesPerSample);
    for (const CurvePoint& sample : samples) {
        synthesiser.add(sample, framesPerSample);
    }
    return synthesiser.finish();
}

StereoSound sampleTone(CurvePoint sample, std::size_t frames) {
    Synthesiser synthesiser(frames);
    synthesiser.add(sample, frames);
    return synthesiser.finish();
}

} // namespace platform
