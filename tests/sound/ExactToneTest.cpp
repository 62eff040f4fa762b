#include "sound/ExactTone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// How many doubles lie between the two.
double ulpsApart(double value, double expected) {
    return std::abs(value - expected) /
           (std::nextafter(std::abs(expected), INFINITY) - std::abs(expected));
}

} // namespace

// Over every range the tone takes them from, the functions stay within two ulps of the C
// library's, which is within an ulp of the true values.
TEST(ExactTone, FunctionsStayWithinTwoUlpsOfTheLibrarysOverTheirRanges) {
    constexpr int steps = 20000;
    for (int step = 0; step <= steps; ++step) {
        const double angle = std::numbers::pi / 4 * (2.0 * step / steps - 1);
        ASSERT_LE(ulpsApart(sound::smallAngleCosine(angle), std::cos(angle)), 2) << angle;
        if (angle != 0) {
            ASSERT_LE(ulpsApart(sound::smallAngleSine(angle), std::sin(angle)), 2) << angle;
        }
        const double quarter = std::numbers::pi / 2 * step / steps;
        const sound::QuarterTurn turn = sound::quarterTurn(quarter);
        ASSERT_NEAR(turn.cosine, std::cos(quarter), 4e-16) << quarter;
        ASSERT_NEAR(turn.sine, std::sin(quarter), 4e-16) << quarter;
        const double exponent = 4.0 * step / steps - 2;
        ASSERT_LE(ulpsApart(sound::powerOfTwo(exponent), std::exp2(exponent)), 2) << exponent;
    }
    EXPECT_EQ(sound::smallAngleSine(0), 0);
    EXPECT_EQ(sound::powerOfTwo(1), 2);
    EXPECT_EQ(sound::powerOfTwo(-2), 0.25);
}

TEST(ExactTone, RoundsToTheNearestWholeNumberHalvesToEven) {
    struct Case {
        double value, rounded;
    };
    for (const Case& row :
         {Case{0.4999999999999999, 0}, Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{-2.5, -2},
          Case{-0.6, -1}, Case{8230.49, 8230}, Case{-8230.51, -8231}, Case{32766.5, 32766}}) {
        EXPECT_EQ(sound::roundedToWhole(row.value), row.rounded) << row.value;
    }
}
