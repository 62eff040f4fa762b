#pragma once

#include "platform/Platform.h"

namespace plot {

// y of the curve at x, every step in double and in this order. checkStep runs wherever the
// conditions a step raised are to be tested: GraphValue tests the flags there, the schedule's
// fast path nothing (it tests once afterwards). One definition for both, so that they compute
// the same y and raise the same conditions.
template <typename CheckStep>
platform::Single graphValueSteps(platform::Single x, CheckStep checkStep) {
    using platform::Double;
    using platform::Single;
    constexpr platform::Double squareExponent = 2;
    constexpr platform::Double addend = 5;
    constexpr platform::Double factor = 3;
    constexpr platform::Double exponentNumerator = 3;
    constexpr platform::Double exponentDenominator = 5;
    constexpr platform::Single shift = 10;

    // A sample made again after the flags were cleared must raise its conditions again: the
    // barrier keeps the optimiser from reusing steps of an earlier computation at the same x.
    platform::computeNow(x);
    const platform::Double a = platform::widened(x);
    platform::Double s = platform::sum(platform::power(a, squareExponent), addend);
    platform::computeNow(s);
    checkStep();
    const platform::Double c = platform::cosine(s);
    platform::Double t = platform::product(platform::power(c, squareExponent), factor);
    platform::computeNow(t);
    checkStep();
    platform::Double e = platform::quotient(exponentNumerator, exponentDenominator);
    platform::computeNow(e);
    checkStep();
    // In double, not single: the sum is exact here, and a rounded single sum would change y.
    platform::Double b = platform::sum(platform::widened(x), platform::widened(shift));
    platform::computeNow(b);
    checkStep();
    const platform::Double d = platform::power(b, e);
    platform::Single y = platform::roundedToSingle(platform::quotient(t, d));
    platform::computeNow(y);
    checkStep();
    return y;
}

} // namespace plot
