#include "platform/Arithmetic.h"

#include "platform/BitCast.h"
#include "platform/RuntimeError.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace platform {

namespace {

constexpr std::uint64_t exponentBits = 0x7FF0'0000'0000'0000U;
constexpr std::uint64_t fractionBits = 0x000F'FFFF'FFFF'FFFFU;
// Below this a square's rounding error is no longer a normal double (and the square may be
// subnormal); above the largest finite double it overflowed or is not a number.
constexpr std::uint64_t smallestSafeSquare = bit_cast<std::uint64_t>(0x1p-960);
constexpr std::uint64_t largestFiniteSquare = bit_cast<std::uint64_t>(0x1.fffffffffffffp+1023);

// base · base where it is what the library's pow(base, 2) returns, else nothing. The product is
// the correctly rounded square; pow rounds to within 0.54 of a unit in the last place (glibc's
// stated bound), so the two agree wherever the exact square lies farther than 0.46 units from a
// midpoint between doubles. fma gives the product's exact rounding error, which tells how far:
// within 7/16 of a unit (7/32 below a power of two, whose lower neighbour is half a unit away)
// the product stands; nearer a midpoint, and for squares too small or not finite, pow answers.
// Only integer compares look at the product, as an ordered compare of a NaN would raise the
// invalid operation that pow does not.
std::optional<Double> squareAsPowReturnsIt(Double base) {
    const Double square = base * base;
    const std::uint64_t magnitude = bit_cast<std::uint64_t>(square) & ~(std::uint64_t{1} << 63);
    if (magnitude < smallestSafeSquare || magnitude > largestFiniteSquare) {
        return std::nullopt;
    }
    const Double roundingError = std::fma(base, base, -square);
    const Double unitOfExponent = bit_cast<Double>(magnitude & exponentBits);
    const Double safeError =
        unitOfExponent * ((magnitude & fractionBits) == 0 ? 0x1.cp-55 : 0x1.cp-54);
    if (std::fabs(roundingError) > safeError) {
        return std::nullopt;
    }
    return square;
}

} // namespace

Double power(Double base, Double exponent) {
    // The curve squares twice a sample; one multiplication costs a fraction of a pow call. The
    // flags come out as pow's: the product overflows exactly where pow does, raises the invalid
    // operation only for a signalling NaN, as pow does, and where pow is called after it, pow
    // raises whatever the product raised. Inexact and underflow may differ; no check reads them.
    if (exponent == 2) {
        if (const auto square = squareAsPowReturnsIt(base)) {
            if constexpr (!MachineKeepsFlags) {
                raiseWithoutFlags(conditions::ofPower(base, exponent, *square));
            }
            return *square;
        }
    }
    const Double result = std::pow(base, exponent);
    if constexpr (!MachineKeepsFlags) {
        raiseWithoutFlags(conditions::ofPower(base, exponent, result));
    }
    return result;
}

Double cosine(Double radians) {
    if constexpr (!MachineKeepsFlags) {
        raiseWithoutFlags(conditions::ofCosine(radians));
    }
    return std::cos(radians);
}

bool loopContinues(Single counter, Single end, Single step) {
    if constexpr (!MachineKeepsFlags) {
        raiseWithoutFlags(conditions::ofLoopTest(counter, end, step));
    }
    return step >= 0 ? counter <= end : counter >= end;
}

Integer incrementChecked(Integer counter) {
    Integer next = 0;
    if (__builtin_add_overflow(counter, Integer{1}, &next)) {
        raiseOverflowError();
    }
    return next;
}

} // namespace platform
