#include "sound/CurveSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using picture::CurvePoint;
using sound::StereoSound;

namespace {

// 12 dB below 16-bit full scale: 32767 * 0.2512, about 8231.
const double peak = 32767 * std::pow(10.0, -12.0 / 20.0);
// In frames: 480 at 48 000 Hz are 10 ms.
constexpr std::size_t fade = 480;

// The channels alternate, left (0) before right (1): frame 3 of channel 1 is values[7]. The frame
// must lie below frames().
int valueAt(const StereoSound& sound, std::size_t frame, int channel) {
    return sound.values[frame * 2 + std::size_t(channel)];
}

// The largest change from one frame to the next in a channel, past the fades: a click or noise
// jumps, a tone of pitch f moves at most 2π f / 48 000 of its level a frame.
int largestStep(const StereoSound& sound, int channel) {
    int largest = 0;
    // Starting at fade + 1 keeps the earlier neighbour out of the fade too. Adding fade on the
    // left, instead of subtracting it from frames(), avoids unsigned wrap-around on a short sound,
    // for which the result is 0.
    for (std::size_t frame = fade + 1; frame + fade < sound.frames(); ++frame) {
        largest = std::max(
            largest, std::abs(valueAt(sound, frame, channel) - valueAt(sound, frame - 1, channel)));
    }
    return largest;
}

int largestValue(const StereoSound& sound) {
    int largest = 0;
    for (const auto value : sound.values) {
        largest = std::max(largest, std::abs(int{value}));
    }
    return largest;
}

std::vector<CurvePoint> constantSamples(float x, float y, int count) {
    return std::vector<CurvePoint>(std::size_t(count), CurvePoint{x, y});
}

} // namespace

TEST(CurveSound, LastsTwoAndAHalfMillisecondsASample) {
    EXPECT_EQ(sound::curveSound(constantSamples(0, 1, 1800)).frames(), 216000U);
    EXPECT_EQ(sound::curveSound(constantSamples(0, 1, 3)).frames(), 360U);
    EXPECT_EQ(sound::curveSound({}).frames(), 0U);
    EXPECT_EQ(sound::sampleTone({0, 1}, 2880).frames(), 2880U);
}

TEST(CurveSound, RunsItsPhaseOnAcrossAJumpOfPitch) {
    // 440 Hz and 1760 Hz in turn, every 2.5 ms: a phase started afresh would jump.
    std::vector<CurvePoint> samples;
    for (int index = 0; index < 200; ++index) {
        samples.push_back({0, index % 2 == 0 ? 0.0F : 9.0F});
    }
    const StereoSound sound = sound::curveSound(samples);
    const double highest = 2 * 3.14159265358979 * 1760 / 48000 * peak * std::cos(3.14159 / 4);
    EXPECT_LE(largestStep(sound, 0), int(highest) + 2);
}

TEST(CurveSound, MixesNoiseInBelowTheAxisOnly) {
    const StereoSound above = sound::curveSound(constantSamples(0, 0.5F, 100));
    const StereoSound below = sound::curveSound(constantSamples(0, -0.5F, 100));
    const double toneStep = 2 * 3.14159265358979 * 440 / 48000 * peak;
    EXPECT_LT(largestStep(above, 0), toneStep);
    EXPECT_GT(largestStep(below, 0), 2 * toneStep);
    // The noise takes a share of the level from the tone: the peak stays.
    EXPECT_LE(largestValue(below), int(std::lround(peak)));
    EXPECT_EQ(sound::curveSound(constantSamples(0, -0.5F, 100)).values, below.values);
}

TEST(CurveSound, PansFromFullLeftToFullRight) {
    struct Case {
        float x;
        int leftZero, rightZero;
    };
    for (const Case& pan : {Case{-9, 0, 1}, Case{9, 1, 0}, Case{0, 0, 0}}) {
        SCOPED_TRACE(pan.x);
        const StereoSound sound = sound::sampleTone({pan.x, 1}, 4800);
        int left = 0;
        int right = 0;
        for (std::size_t frame = 0; frame < sound.frames(); ++frame) {
            left = std::max(left, std::abs(valueAt(sound, frame, 0)));
            right = std::max(right, std::abs(valueAt(sound, frame, 1)));
        }
        EXPECT_EQ(left == 0, pan.leftZero == 1);
        EXPECT_EQ(right == 0, pan.rightZero == 1);
        if (pan.x == 0) {
            EXPECT_EQ(left, right);
            EXPECT_NEAR(left, peak * std::cos(3.14159265358979 / 4), 1);
        }
    }
}

TEST(CurveSound, FadesInAndOutEvenWhenShorterThanBothFades) {
    for (const int samples : {1800, 5}) {
        SCOPED_TRACE(samples);
        const StereoSound sound = sound::curveSound(constantSamples(-9, 3, samples));
        const std::size_t length = std::min(fade, sound.frames() / 2);
        EXPECT_EQ(valueAt(sound, 0, 0), 0);
        EXPECT_EQ(valueAt(sound, sound.frames() - 1, 0), 0);
        for (std::size_t frame = 0; frame < length; ++frame) {
            const double ramp = peak * double(frame) / double(length) + 1;
            ASSERT_LE(std::abs(valueAt(sound, frame, 0)), ramp) << frame;
            ASSERT_LE(std::abs(valueAt(sound, sound.frames() - 1 - frame, 0)), ramp) << frame;
        }
    }
}

// Made block by block as the player makes it, whatever the blocks' sizes, the sound holds the
// values made at once: the phase, the noise, the fades and the sample in turn carry across.
TEST(CurveSound, MadeInBlocksHoldsTheSameValues) {
    std::vector<CurvePoint> samples;
    for (int index = 0; index < 40; ++index) {
        samples.push_back({float(index % 19) - 9, index % 3 == 0 ? -0.5F : float(index % 7)});
    }
    const StereoSound whole = sound::curveSound(samples);
    for (const std::size_t blockFrames : {std::size_t{1}, std::size_t{7}, std::size_t{960}}) {
        sound::SoundSynthesis synthesis(samples, sound::FramesPerCurveSample);
        ASSERT_EQ(synthesis.frames(), whole.frames());
        std::vector<std::int16_t> made;
        std::vector<std::int16_t> block(blockFrames * 2);
        while (const std::size_t frames = synthesis.makeInto(block)) {
            made.insert(made.end(), block.begin(), block.begin() + std::ptrdiff_t(frames * 2));
        }
        EXPECT_EQ(synthesis.framesLeft(), 0U);
        EXPECT_EQ(made, whole.values) << "blocks of " << blockFrames << " frames";
    }
}
