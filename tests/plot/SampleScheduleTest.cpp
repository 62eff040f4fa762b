/*
 * Collects the samples that plot::SampleSchedule hands to its callback and checks their number,
 * their exact x and y bits, and the extremes of the curve. It also checks that an error raised in
 * the callback ends the schedule. The expected bits depend on x being advanced by repeated
 * single-precision sums.
 */
#include "platform/BitCast.h"
#include "plot/Plot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using platform::Single;

namespace {

std::uint32_t bitsOf(Single value) {
    return platform::bit_cast<std::uint32_t>(value);
}

struct Sample {
    Single x, y;
};

// The tests keep the samples to look at them; the program itself never does.
std::vector<Sample> allSamples() {
    platform::clearFloatingPointFlags();
    std::vector<Sample> samples;
    plot::SampleSchedule([&samples](Single x, Single y) { samples.push_back({x, y}); });
    return samples;
}

} // namespace

TEST(SampleSchedule, Yields1800SamplesFromMinus9ToJustShortOf9) {
    const auto samples = allSamples();
    ASSERT_EQ(samples.size(), 1800U);
    EXPECT_EQ(bitsOf(samples[0].x), 0xC1100000U);
    EXPECT_EQ(bitsOf(samples[1].x), 0xC10FD70AU);
    // Exact arithmetic would give -9 + 900 * 0.01 = 0 here; the rounding errors of 900 sums leave
    // about 0.00011 instead.
    EXPECT_EQ(bitsOf(samples[900].x), 0x38E82000U);
    EXPECT_EQ(bitsOf(samples.back().x), 0x410FD7F2U);
    // The x after the last sample is past the end, which is what stops the schedule.
    const Single next = samples.back().x + 0.01F;
    EXPECT_EQ(bitsOf(next), 0x411000E8U);
    EXPECT_FALSE(platform::loopContinues(next, 9.0F, 0.01F));
}

TEST(SampleSchedule, AdvancesBySingleSumsAndHandsOutEachY) {
    const auto samples = allSamples();
    for (std::size_t index = 1; index < samples.size(); ++index) {
        // Computing x as start plus index times step would round differently and miss these bits.
        ASSERT_EQ(bitsOf(samples[index].x), bitsOf(samples[index - 1].x + 0.01F)) << index;
    }
    for (const auto& [x, y] : samples) {
        // GraphValue would report a condition still raised from earlier work as its own error.
        platform::clearFloatingPointFlags();
        ASSERT_EQ(bitsOf(y), bitsOf(plot::GraphValue(x))) << "x = " << x;
        ASSERT_NE(x, 0.0F);
    }
}

TEST(SampleSchedule, StaysAboveTheHorizontalAxisWithItsExtremesWhereExpected) {
    const auto samples = allSamples();
    std::size_t lowest = 0;
    std::size_t highest = 0;
    for (std::size_t index = 0; index < samples.size(); ++index) {
        // The strict comparison keeps the earlier index when two samples are equal.
        lowest = samples[index].y < samples[lowest].y ? index : lowest;
        highest = samples[index].y > samples[highest].y ? index : highest;
    }
    EXPECT_EQ(lowest, 1561U);
    EXPECT_EQ(bitsOf(samples[lowest].y), 0x33AA8B71U);
    EXPECT_EQ(highest, 6U);
    EXPECT_EQ(bitsOf(samples[highest].y), 0x403788C2U);
    EXPECT_GT(samples[lowest].y, 0.0F);
}

TEST(SampleSchedule, StopsWhereTheUserOfASampleRaisesAnError) {
    platform::clearFloatingPointFlags();
    int samplesSeen = 0;
    EXPECT_THROW(plot::SampleSchedule([&samplesSeen](Single, Single) {
                     // Only the tenth call raises the error, so a schedule that carried on would
                     // push the count past 10.
                     if (++samplesSeen == 10) {
                         platform::raiseOverflowError();
                     }
                 }),
                 platform::RuntimeError);
    EXPECT_EQ(samplesSeen, 10);
}
