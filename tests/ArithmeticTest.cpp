/*
 * Checks the platform's arithmetic at its edges: a 16-bit counter at its largest value, a loop
 * counter at and just past its end, a power of a negative base, and the floating-point flags after
 * they are cleared.
 */
#include "platform/Platform.h"
#include "tests/ErrorExpectations.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <limits>

using platform::Integer;

TEST(IncrementChecked, CountsUpAndRaisesOverflowPastTheLargest16BitValue) {
    EXPECT_EQ(platform::incrementChecked(-9), -8);
    EXPECT_EQ(platform::incrementChecked(32766), 32767);
    expectRuntimeError([] { platform::incrementChecked(std::numeric_limits<Integer>::max()); },
                       platform::ErrorNumber::Overflow,
                       "Overflow: a 16-bit counter went past 32767");
}

TEST(LoopContinues, GoesOnUntilTheCounterPassesTheEnd) {
    struct Case {
        float counter, end, step;
        bool continues;
    };
    // The end itself still counts: a counter at 9 goes on, one at 9.000221 does not. A negative
    // step turns the comparison round, so 5 on its way down to 1 goes on and 0 stops.
    const Case cases[] = {
        {-9.0F, 9.0F, 0.01F, true}, {9.0F, 9.0F, 0.01F, true},  {9.000221F, 9.0F, 0.01F, false},
        {5.0F, 1.0F, -1.0F, true},  {0.0F, 1.0F, -1.0F, false},
    };
    for (const auto& [counter, end, step, continues] : cases) {
        EXPECT_EQ(platform::loopContinues(counter, end, step), continues)
            << counter << " to " << end << " by " << step;
    }
}

TEST(Power, TakesANegativeBaseWithAnIntegralExponent) {
    EXPECT_EQ(platform::power(-3.0, 2.0), 9.0);
    EXPECT_EQ(platform::cosine(0.0), 1.0);
}

TEST(FloatingPointFlags, ClearingForgetsEveryCheckedConditionOfBothUnits) {
    for (int condition : {FE_INVALID, FE_DIVBYZERO, FE_OVERFLOW}) {
        std::feraiseexcept(condition);
        // Long double arithmetic runs on the x87 unit, whose flags are kept apart from SSE's.
        volatile long double zero = 0;
        // The volatile operand keeps the division from being worked out at compile time, which
        // would raise no flag.
        volatile long double quotient = 1 / zero;
        (void)quotient;
        // Unless a flag is set here, the checks after clearing would prove nothing.
        ASSERT_NE(std::fetestexcept(condition | FE_DIVBYZERO), 0);
        platform::clearFloatingPointFlags();
        EXPECT_EQ(std::fetestexcept(platform::CheckedConditions), 0) << "condition " << condition;
        EXPECT_NO_THROW(platform::checkFloatingPointFlags());
    }
}
