#include "sound/CurveSound.h"

#include "sound/ExactTone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sound {
namespace {

constexpr double fullScale = 32767;
// -12 dBFS: 10^(-12/20) of full scale, the quotient rounded to a double.
constexpr double peak = fullScale * 0.251188643150958;
constexpr double basePitch = 440;
constexpr std::size_t fadeFrames = SoundFrameRate / 100;
// Below the x axis the tone gives way to noise: the two shares add up to one, so the peak stays.
constexpr double noiseShare = 0.2;
// Any fixed seed: the noise is the same on every run.
constexpr std::mt19937::result_type noiseSeed = 16;

double pitchOf(platform::Single y) {
    return basePitch * powerOfTwo(2.0 * double{y} / 9.0);
}

std::int16_t rounded(double value) {
    return static_cast<std::int16_t>(roundedToWhole(value));
}

StereoSound madeWhole(SoundSynthesis synthesis) {
    StereoSound sound;
    sound.values.resize(synthesis.frames() * SoundChannels);
    synthesis.makeInto(sound.values);
    return sound;
}

} // namespace

// One tone continues from sample to sample, so that a change of pitch never jumps the waveform:
// a point turning on the unit circle by the sample's step each frame, its height the tone, so a
// frame costs a few multiplications rather than a sine. Everything is plain IEEE arithmetic in a
// fixed order (see ExactTone.h): the same samples make the same bytes on every machine.
SoundSynthesis::SoundSynthesis(std::vector<picture::CurvePoint> samples,
                               std::size_t framesPerSample)
    : samples_(std::move(samples)), framesPerSample_(framesPerSample),
      frames_(samples_.size() * framesPerSample), fade_(std::min(fadeFrames, frames_ / 2)),
      noise_(noiseSeed) {}

void SoundSynthesis::startSample(picture::CurvePoint sample) {
    const double step = 2 * std::numbers::pi * pitchOf(sample.y) / SoundFrameRate;
    turnCosine_ = smallAngleCosine(step);
    turnSine_ = smallAngleSine(step);
    // Back onto the circle: the turns' roundings would otherwise move the level over seconds.
    const double radius = std::sqrt(cosine_ * cosine_ + sine_ * sine_);
    cosine_ /= radius;
    sine_ /= radius;
    const QuarterTurn pan = quarterTurn((double{sample.x} + 9) / 18 * std::numbers::pi / 2);
    left_ = pan.cosine * peak;
    right_ = pan.sine * peak;
    noisy_ = sample.y < 0;
}

std::size_t SoundSynthesis::makeInto(std::span<std::int16_t> values) {
    const std::size_t count = std::min(values.size() / SoundChannels, framesLeft());
    for (std::size_t index = 0; index < count; ++index, ++made_) {
        if (made_ % framesPerSample_ == 0) {
            startSample(samples_[made_ / framesPerSample_]);
        }
        double value = sine_;
        if (noisy_) {
            value = value * (1 - noiseShare) + noise() * noiseShare;
        }
        const std::size_t fromEnd = frames_ - 1 - made_;
        if (made_ < fade_) {
            value *= double(made_) / double(fade_);
        } else if (fromEnd < fade_) {
            value *= double(fromEnd) / double(fade_);
        }
        values[index * SoundChannels] = rounded(value * left_);
        values[index * SoundChannels + 1] = rounded(value * right_);
        const double cosine = cosine_ * turnCosine_ - sine_ * turnSine_;
        sine_ = sine_ * turnCosine_ + cosine_ * turnSine_;
        cosine_ = cosine;
    }
    return count;
}

// Uniform in [-1, 1). The engine's sequence is fixed by the C++ standard; the conversion is done
// here, because the library's distributions may differ from one library to another.
double SoundSynthesis::noise() {
    constexpr double half = 2147483648.0;
    return (double(noise_()) - half) / half;
}

StereoSound curveSound(const std::vector<picture::CurvePoint>& samples,
                       std::size_t framesPerSample) {
    return madeWhole(SoundSynthesis(samples, framesPerSample));
}

StereoSound sampleTone(picture::CurvePoint sample, std::size_t frames) {
    return madeWhole(SoundSynthesis({sample}, frames));
}

} // namespace sound
