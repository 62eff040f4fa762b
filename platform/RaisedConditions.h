#pragma once

#include "platform/BitCast.h"
#include "platform/FloatingPointFlags.h"

#include <cmath>
#include <cstdint>

// The checked conditions IEEE 754 has an operation raise, read from its operands and its result,
// for a machine that keeps no flags. Only classification and integer compares look at the
// values, so that reading them raises nothing where the machine does keep flags (the tests hold
// each rule to the hardware's flags there).
namespace platform::conditions {

// A NaN whose quiet bit is clear, which any arithmetic on it reports as an invalid operation.
inline bool isSignalling(double value) {
    const std::uint64_t bits = bit_cast<std::uint64_t>(value);
    return std::isnan(value) && (bits & (std::uint64_t{1} << 51)) == 0;
}

inline bool isSignalling(float value) {
    const std::uint32_t bits = bit_cast<std::uint32_t>(value);
    return std::isnan(value) && (bits & (std::uint32_t{1} << 22)) == 0;
}

inline bool isZero(double value) {
    return std::fpclassify(value) == FP_ZERO;
}

inline bool isNegative(double value) {
    return std::signbit(value) && !std::isnan(value);
}

// A NaN made of operands that were not NaNs (∞ − ∞, 0 · ∞, 0 / 0, ∞ / ∞), or a signalling NaN
// among the operands.
template <typename Number> int invalidOf(Number left, Number right, Number result) {
    const bool madeNaN = std::isnan(result) && !std::isnan(left) && !std::isnan(right);
    return madeNaN || isSignalling(left) || isSignalling(right) ? InvalidOperation : 0;
}

// An infinite result of finite operands.
template <typename Number> int overflowOf(Number left, Number right, Number result) {
    return std::isinf(result) && std::isfinite(left) && std::isfinite(right) ? FloatingPointOverflow
                                                                             : 0;
}

template <typename Number> int ofSum(Number left, Number right, Number result) {
    return invalidOf(left, right, result) | overflowOf(left, right, result);
}

inline int ofProduct(double left, double right, double result) {
    return invalidOf(left, right, result) | overflowOf(left, right, result);
}

// A finite dividend other than zero over zero divides by zero; an infinite quotient of finite
// operands otherwise overflowed.
inline int ofQuotient(double dividend, double divisor, double result) {
    if (isZero(divisor)) {
        return std::isfinite(dividend) && !isZero(dividend) ? DivisionByZero
                                                            : invalidOf(dividend, divisor, result);
    }
    return invalidOf(dividend, divisor, result) | overflowOf(dividend, divisor, result);
}

// A single made a double: only a signalling NaN is invalid.
inline int ofWidening(float value) {
    return isSignalling(value) ? InvalidOperation : 0;
}

// A double rounded to a single: a signalling NaN is invalid, a finite double beyond the singles
// overflows.
inline int ofRoundingToSingle(double value, float result) {
    return (isSignalling(value) ? InvalidOperation : 0) |
           (std::isinf(result) && std::isfinite(value) ? FloatingPointOverflow : 0);
}

// The cosine of an infinity is invalid, as is any arithmetic on a signalling NaN.
inline int ofCosine(double radians) {
    return std::isinf(radians) || isSignalling(radians) ? InvalidOperation : 0;
}

// pow's conditions, case by case in the order the C library's pow takes them: an exponent of
// zero and a base of one give 1 (from a signalling NaN too, an invalid operation); a NaN passes
// on; an infinite exponent gives 0, 1 or ∞ quietly; zero to a negative power divides by zero;
// an infinite base raises nothing; a negative base to a power that is not an integer is invalid;
// a finite result too large overflowed.
inline int ofPower(double base, double exponent, double result) {
    if (isZero(exponent)) {
        return isSignalling(base) ? InvalidOperation : 0;
    }
    if (bit_cast<std::uint64_t>(base) == bit_cast<std::uint64_t>(1.0)) {
        return isSignalling(exponent) ? InvalidOperation : 0;
    }
    if (std::isnan(base) || std::isnan(exponent)) {
        return isSignalling(base) || isSignalling(exponent) ? InvalidOperation : 0;
    }
    if (std::isinf(exponent)) {
        return 0;
    }
    if (isZero(base)) {
        return isNegative(exponent) ? DivisionByZero : 0;
    }
    if (std::isinf(base)) {
        return 0;
    }
    if (isNegative(base) && std::trunc(exponent) != exponent) {
        return InvalidOperation;
    }
    return std::isinf(result) ? FloatingPointOverflow : 0;
}

// An ordered compare of a NaN is invalid: the loop's test compares the step, then the counter
// with the end.
inline int ofLoopTest(float counter, float end, float step) {
    return std::isnan(counter) || std::isnan(end) || std::isnan(step) ? InvalidOperation : 0;
}

} // namespace platform::conditions
