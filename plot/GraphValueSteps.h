#pragma once

#include "platform/Platform.h"

// y of the curve at x, every step in double and in this order. checkStep runs wherever the
// conditions a step raised are to be tested: GraphValue tests the flags there, the schedule's
// fast path nothing (it tests once afterwards). One definition for both, so that they compute
// the same y and raise the same conditions.
template <typename CheckStep>
platform::Single graphValueSteps(platform::Single x, CheckStep checkStep) {
    using platform::Double;
    using platform::Single;
    constexpr Double squareExponent = 2;
    constexpr Double addend = 5;
    constexpr Double factor = 3;
    constexpr Double exponentNumerator = 3;
    constexpr Double exponentDenominator = 5;
    constexpr Single shift = 10;

    // A sample made again after the flags were cleared must raise its conditions again: the
    // barrier keeps the optimiser from reusing steps of an earlier computation at the same x.
    platform::computeNow(x);
    const Double a = x;
    Double s = platform::power(a, squareExponent) + addend;
    platform::computeNow(s);
    checkStep();
    const Double c = platform::cosine(s);
    Double t = platform::power(c, squareExponent) * factor;
    platform::computeNow(t);
    checkStep();
    Double e = exponentNumerator / exponentDenominator;
    platform::computeNow(e);
    checkStep();
    // In double, not single: the sum is exact here, and a rounded single sum would change y.
    Double b = Double{x} + Double{shift};
    platform::computeNow(b);
    checkStep();
    const Double d = platform::power(b, e);
    Single y = static_cast<Single>(t / d);
    platform::computeNow(y);
    checkStep();
    return y;
}
