#include "sound/ExactTone.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace sound {
namespace {

// The Taylor series by Horner's rule, to the 17th power for the sine and the 16th for the
// cosine: beyond, the terms are below 2^-60 of the result for angles up to π/4. Given the
// factorials of the powers from the highest down to the second or third, this is
// 1/f₁ − x²(1/f₂ − x²(…)) for the lowest two, f₁ and f₂.
double seriesAfterItsFirstTerm(double square, std::initializer_list<double> factorials) {
    const double* factorial = factorials.begin();
    double sum = 1.0 / *factorial;
    while (++factorial != factorials.end()) {
        sum = 1.0 / *factorial - square * sum;
    }
    return sum;
}

} // namespace

double smallAngleSine(double angle) {
    const double square = angle * angle;
    return angle -
           angle * square *
               seriesAfterItsFirstTerm(square, {355687428096000.0, 1307674368000.0, 6227020800.0,
                                                39916800.0, 362880.0, 5040.0, 120.0, 6.0});
}

double smallAngleCosine(double angle) {
    const double square = angle * angle;
    return 1 -
           square * seriesAfterItsFirstTerm(square, {20922789888000.0, 87178291200.0, 479001600.0,
                                                     3628800.0, 40320.0, 720.0, 24.0, 2.0});
}

QuarterTurn quarterTurn(double angle) {
    constexpr double eighth = std::numbers::pi / 4;
    if (angle <= eighth) {
        return {smallAngleCosine(angle), smallAngleSine(angle)};
    }
    const double rest = std::numbers::pi / 2 - angle;
    return {smallAngleSine(rest), smallAngleCosine(rest)};
}

double powerOfTwo(double exponent) {
    const double whole = std::floor(exponent);
    // e^(f ln 2) for the fraction f in [0, 1), by its series to the 20th power.
    const double x = (exponent - whole) * std::numbers::ln2;
    double sum = 1;
    for (int power = 20; power >= 1; --power) {
        sum = 1 + x * sum / power;
    }
    return std::ldexp(sum, int(whole));
}

double roundedToWhole(double value) {
    // Adding 1.5 · 2^52 leaves no bits below the units, rounding as the hardware does, to the
    // nearest and halves to even; subtracting it again is exact.
    constexpr double shift = 6755399441055744.0;
    return (value + shift) - shift;
}

} // namespace sound
