#include "platform/BitCast.h"
#include "platform/Platform.h"
#include "tests/support/ErrorExpectations.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

using platform::Double;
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

namespace {

// An exponent the compiler cannot see, so that std::pow stays a call into the library.
volatile Double two = 2;

struct Outcome {
    Double value;
    int conditions;
};

template <typename Operation> Outcome outcomeOf(Operation operation) {
    std::feclearexcept(FE_ALL_EXCEPT);
    platform::clearFloatingPointFlags();
    volatile Double value = operation();
    return {value, platform::raisedFloatingPointConditions()};
}

// Compares power(base, 2) with the library's pow: the same bits (any NaN for a NaN) and the same
// checked conditions. Returns an empty text where they agree.
std::string differenceFromPow(Double base) {
    const Outcome expected = outcomeOf([base] { return std::pow(base, two); });
    const Outcome actual = outcomeOf([base] { return platform::power(base, 2); });
    std::feclearexcept(FE_ALL_EXCEPT);
    platform::clearFloatingPointFlags();
    const bool sameValue = std::isnan(expected.value)
                               ? std::isnan(actual.value)
                               : platform::bit_cast<std::uint64_t>(expected.value) ==
                                     platform::bit_cast<std::uint64_t>(actual.value);
    const int checked = platform::CheckedConditions;
    // Where the machine keeps no flags, pow raises none and power raises what the rules read from
    // its operands and result (held to the hardware's flags in RaisedConditionsTest): there only
    // the values can be compared.
    const bool sameConditions = !platform::MachineKeepsFlags ||
                                (expected.conditions & checked) == (actual.conditions & checked);
    if (sameValue && sameConditions) {
        return {};
    }
    char text[160];
    std::snprintf(text, sizeof text, "power(%a, 2) = %a with conditions %#x, pow gives %a with %#x",
                  base, actual.value, actual.conditions, expected.value, expected.conditions);
    return text;
}

// Bases whose exact square lies within a hair of a midpoint between two doubles, where a pow
// that is not correctly rounded may round the other way: odd 53-bit significands m with
// m² mod 2^bits just above or below 2^(bits - 1), where the square keeps its top 53 of 105 or
// 106 bits. Each is a square root modulo 2^bits of such a residue, found bit by bit.
std::vector<Double> basesNearAMidpoint(int residues) {
    using Wide = unsigned __int128;
    std::vector<Double> bases;
    for (const int bits : {52, 53}) {
        const Wide modulus = Wide{1} << bits;
        for (int index = 0; index < residues; ++index) {
            // Odd squares are 1 modulo 8.
            const Wide offset = 8 * Wide(index) + 1;
            for (const Wide residue : {modulus / 2 + offset, modulus / 2 - 7 - 8 * Wide(index)}) {
                Wide root = 1;
                for (int bit = 3; bit < bits; ++bit) {
                    if ((root * root - residue) % (Wide{1} << (bit + 1)) != 0) {
                        root += Wide{1} << (bit - 1);
                    }
                }
                for (const Wide candidate : {root, modulus - root, (root + modulus / 2) % modulus,
                                             (modulus + modulus / 2 - root) % modulus}) {
                    const auto significand =
                        std::uint64_t(candidate % (Wide{1} << 52)) | (std::uint64_t{1} << 52);
                    const Wide square = Wide{significand} * significand;
                    const int squareBits = 128 - std::countl_zero(std::uint64_t(square >> 64));
                    if (squareBits - 53 == bits) {
                        for (const int scale : {-600, -60, 0, 400}) {
                            bases.push_back(std::ldexp(Double(significand), scale - 52));
                            bases.push_back(-std::ldexp(Double(significand), scale - 52));
                        }
                    }
                }
            }
        }
    }
    return bases;
}

} // namespace

// The power of two is a multiplication wherever that is what pow returns; the curve's y and its
// floating-point errors must not move by a bit.
TEST(PowerOfTwo, EqualsTheLibrarysPowWithItsConditionsOnHardCases) {
    constexpr Double smallest = std::numeric_limits<Double>::denorm_min();
    constexpr Double largest = std::numeric_limits<Double>::max();
    const Double hardCases[] = {
        0.0, -0.0, 1.0, -1.0, 3.0, -3.0, 0.1, -9.0, 1e-300, 1e300,
        std::numeric_limits<Double>::infinity(), -std::numeric_limits<Double>::infinity(),
        std::numeric_limits<Double>::quiet_NaN(), -std::numeric_limits<Double>::quiet_NaN(),
        std::numeric_limits<Double>::signaling_NaN(), -std::numeric_limits<Double>::signaling_NaN(),
        smallest, -smallest, std::numeric_limits<Double>::min(), 0x1p-480, 0x1p-481,
        0x1.fffffffffffffp-481, 0x1p-511, 0x1p-512, 0x1.6a09e667f3bccp-512, 0x1p-537, 0x1p-538,
        0x1.fffffffffffffp-538, largest, -largest, 0x1p511, 0x1p512, 0x1.6a09e667f3bccp+511,
        0x1.6a09e667f3bcdp+511, -0x1.6a09e667f3bcdp+511, 0x1.fffffffffffffp-1, 0x1.0000000000001p+0,
        // Found among random doubles: pow rounds these squares the other way than the product.
        0x1.65784e35ec143p+40, -0x1.bc202ad3bf8fcp-409, 0x1.99b2957a3cf09p+113};
    for (const Double base : hardCases) {
        EXPECT_EQ(differenceFromPow(base), "");
    }
    std::mt19937_64 bits(19);
    for (int index = 0; index < 1'000'000; ++index) {
        const std::string difference = differenceFromPow(platform::bit_cast<Double>(bits()));
        ASSERT_EQ(difference, "") << "random double " << index;
    }
    for (const Double base : basesNearAMidpoint(2000)) {
        const std::string difference = differenceFromPow(base);
        ASSERT_EQ(difference, "");
    }
}

TEST(PowerOfTwo, EqualsTheLibrarysPowForBothSquaresOfEverySample) {
    int samples = 0;
    for (platform::Single x = -9; platform::loopContinues(x, 9, 0.01F); x = x + 0.01F) {
        ASSERT_EQ(differenceFromPow(x), "");
        const Double angle = std::pow(Double{x}, two) + 5;
        ASSERT_EQ(differenceFromPow(std::cos(angle)), "") << "x = " << x;
        ++samples;
    }
    EXPECT_EQ(samples, 1800);
}

TEST(FloatingPointFlags, ClearingForgetsEveryCheckedConditionOfBothUnits) {
    for (int condition :
         {platform::InvalidOperation, platform::DivisionByZero, platform::FloatingPointOverflow}) {
        platform::raiseFloatingPointConditions(condition);
#if defined(FE_DIVBYZERO)
        // Long double arithmetic runs on the x87 unit, whose flags are kept apart from SSE's.
        volatile long double zero = 0;
        volatile long double quotient = 1 / zero;
        (void)quotient;
        ASSERT_NE(std::fetestexcept(condition | FE_DIVBYZERO), 0);
#endif
        ASSERT_EQ(platform::raisedFloatingPointConditions() & condition, condition);
        platform::clearFloatingPointFlags();
        EXPECT_EQ(platform::raisedFloatingPointConditions(), 0) << "condition " << condition;
        EXPECT_NO_THROW(platform::checkFloatingPointFlags());
    }
}
