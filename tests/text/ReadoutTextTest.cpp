/*
 * Checks the text made from curve samples against exact strings: one sample or point, a table of
 * values, a summary and a description of an axis. Singles are expected in the shortest form that
 * names them, while pointReadout rounds to two decimals. A decimal separator passed in replaces
 * the point alone, so 1e-10 reads the same in both styles. The tests share no state; one of them
 * also writes pseudorandom singles and reads the text back.
 */
#include "text/ReadoutText.h"
#include "platform/BitCast.h"
#include "text/AxisText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using text::pointReadout;
using text::sampleReadout;

TEST(SampleReadout, WritesEachSingleAsTheCallListingDoesWithTheLocalesSeparator) {
    EXPECT_EQ(sampleReadout(-8.99F, 0.8784565F, "."), "x -8.99  y 0.8784565");
    EXPECT_EQ(sampleReadout(-9.0F, 0.4416735F, ","), "x -9  y 0,4416735");
    EXPECT_EQ(sampleReadout(1e-10F, -3.5e20F, ","), "x 1e-10  y -3,5e+20");
}

// The readout's numbers read back as the very singles, whatever their size.
TEST(SampleReadout, ReadsBackAsTheSameSingles) {
    // A fixed seed gives the same singles on every run, so a failing one can be met again.
    std::mt19937 random(20261221);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int round = 0; round < 20000; ++round) {
        const auto x = platform::bit_cast<float>(bits(random));
        if (!std::isfinite(x)) {
            continue;
        }
        const std::string text = sampleReadout(x, 1, ",");
        // The number starts after the two characters of "x " and ends at the two spaces before y:
        // in "x -8,99  y 1" these begin at 7, so five characters are taken.
        std::string number = text.substr(2, text.find("  y") - 2);
        if (const auto comma = number.find(','); comma != std::string::npos) {
            number[comma] = '.';
        }
        const float read = std::strtof(number.c_str(), nullptr);
        // The bits are compared because == would take -0 for 0.
        ASSERT_EQ(platform::bit_cast<std::uint32_t>(read), platform::bit_cast<std::uint32_t>(x))
            << text;
    }
}

TEST(ValuesTable, WritesAHeaderThenALineASampleWithTheSeparatorsGiven) {
    struct Point {
        float x, y;
    };
    const std::vector<Point> points{{-9, 0.4416735F}, {-8.99F, 0.8784565F}, {1e-10F, -3.5e20F}};
    EXPECT_EQ(text::valuesCsv(points), "x,y\n-9,0.4416735\n-8.99,0.8784565\n1e-10,-3.5e+20\n");
    EXPECT_EQ(text::valuesTable(points, '\t', ","),
              "x\ty\n-9\t0,4416735\n-8,99\t0,8784565\n1e-10\t-3,5e+20\n");
    // With no samples the header still stands, with its line end.
    EXPECT_EQ(text::valuesCsv(std::vector<Point>{}), "x,y\n");
}

TEST(CurveSummaryText, TellsTheCountTheEndsTheExtremesAndTheMaxima) {
    const text::CurveSummary summary{.samples = 1800,
                                     .firstX = -9,
                                     .lastX = 8.99F,
                                     .lowestX = 3.25F,
                                     .lowestY = 0.0125F,
                                     .highestX = -8.5F,
                                     .highestY = 1.5F,
                                     .localMaxima = 42};
    EXPECT_EQ(text::curveSummaryText(summary, ","),
              "Samples drawn: 1800; x from -9 to 8,99; y from 0,0125 at x 3,25 to 1,5 at x -8,5; "
              "local maxima: 42.");
}

TEST(PointReadout, WritesTwoDecimalsAndNoNegativeZero) {
    EXPECT_EQ(pointReadout(-8.974, 3.956, "."), "x -8.97  y 3.96");
    // -0.004 rounds to zero at two decimals, and its minus sign must go with the lost digits.
    EXPECT_EQ(pointReadout(-0.004, 0.001, ","), "x 0,00  y 0,00");
    EXPECT_EQ(pointReadout(9, -9, ","), "x 9,00  y -9,00");
}

TEST(PlacedReadout, SaysTheSamplesPlaceAmongThoseDrawnAfterItsReadout) {
    EXPECT_EQ(text::placedReadout(0.0f, 0.5727f, 901, 1800, "."), "x 0  y 0.5727, 901 of 1800");
    // The place is counted from one, so the first sample, at x -9, is 1.
    EXPECT_EQ(text::placedReadout(-9.0f, 0.4416735f, 1, 300, ","), "x -9  y 0,4416735, 1 of 300");
}

TEST(AxisText, SaysWhichWayEachAxisRunsItsRangeItsTicksAndWhatItShows) {
    EXPECT_EQ(text::axisText(text::Axis::X, -9.0f, 9.0f, "y = f(x)"),
              "x axis, horizontal: from -9 to 9, a tick and a number at every integer; it shows "
              "where each sample is taken.");
    EXPECT_EQ(text::axisText(text::Axis::Y, -2.5f, 4.0f, "y = f(x)"),
              "y axis, vertical: from -2.5 to 4, a tick and a number at every integer; it shows "
              "the value of the curve, y = f(x).");
}
