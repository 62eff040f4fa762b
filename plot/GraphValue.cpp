#include "plot/Plot.h"

using platform::Double;
using platform::Single;

Single GraphValue(Single x) {
    constexpr Double squareExponent = 2;
    constexpr Double addend = 5;
    constexpr Double factor = 3;
    constexpr Double exponentNumerator = 3;
    constexpr Double exponentDenominator = 5;
    constexpr Single shift = 10;

    const Double a = x;
    Double s = platform::power(a, squareExponent) + addend;
    platform::computeNow(s);
    platform::checkFloatingPointFlags();
    const Double c = platform::cosine(s);
    Double t = platform::power(c, squareExponent) * factor;
    platform::computeNow(t);
    platform::checkFloatingPointFlags();
    Double e = exponentNumerator / exponentDenominator;
    platform::computeNow(e);
    platform::checkFloatingPointFlags();
    // In double, not single: the sum is exact here, and a rounded single sum would change y.
    Double b = Double{x} + Double{shift};
    platform::computeNow(b);
    platform::checkFloatingPointFlags();
    const Double d = platform::power(b, e);
    Single y = static_cast<Single>(t / d);
    platform::computeNow(y);
    platform::checkFloatingPointFlags();
    return y;
}
