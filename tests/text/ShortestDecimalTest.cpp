/*
 * Checks the shortest decimal text of singles and doubles in two ways: against std::to_chars where
 * the library has it, and by parsing the text back to the same bits. problemWith returns a
 * message, empty on success, so a failed assertion shows what went wrong. checkRandomAndHardCases
 * feeds it the chosen hard cases first, then 20000 seeded random bit patterns. The last test
 * spells out a few texts, which are checked even without to_chars.
 */
#include "text/ShortestDecimal.h"
#include "platform/BitCast.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

// The text the core writes its numbers in where the C++ library has no floating-point to_chars:
// it must read back as the very number, and, where to_chars is there to compare, be its text.
namespace {

template <typename Number> Number readBack(const std::string& text);

// strtof rounds once, straight to a single; going through strtod would round twice.
template <> float readBack<float>(const std::string& text) {
    return std::strtof(text.c_str(), nullptr);
}

template <> double readBack<double>(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

// Empty where the text is right.
template <typename Number> std::string problemWith(Number number) {
    const std::string text = text::shortestDecimal(number);
#if defined(__cpp_lib_to_chars)
    char digits[64];
    // to_chars writes no terminating null, so the string ends at the pointer it returns.
    const std::string expected(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    if (text != expected) {
        return text + " instead of " + expected;
    }
#endif
    // Only finite numbers are read back. Widening a single to double is exact, so one 64-bit
    // comparison serves both types, and it tells -0 from 0.
    if (std::isfinite(number) &&
        platform::bit_cast<std::uint64_t>(double(readBack<Number>(text))) !=
            platform::bit_cast<std::uint64_t>(double(number))) {
        return text + " does not read back";
    }
    return {};
}

// Every power of two, where a number's neighbours lie unevenly far, and the ends of each range.
template <typename Number> std::vector<Number> hardCases() {
    using Limits = std::numeric_limits<Number>;
    std::vector<Number> cases{0,
                              1,
                              255,
                              -9,
                              0.01F,
                              8.99F,
                              0.4416735F,
                              1e-10F,
                              -3.5e20F,
                              1e5F,
                              1e4F,
                              1e15F,
                              1e16F,
                              0.1F,
                              1e-5F,
                              Limits::max(),
                              Limits::min(),
                              Limits::denorm_min(),
                              Limits::infinity(),
                              Limits::quiet_NaN()};
    // For a single the exponents run from -149 to 128, giving 2^-150, which rounds to zero, then
    // 2^-149, the smallest subnormal, and so on up to 2^127.
    for (int exponent = Limits::min_exponent - Limits::digits; exponent <= Limits::max_exponent;
         ++exponent) {
        cases.push_back(std::ldexp(Number{1}, exponent - 1));
    }
    // The count is taken before the loop, as each push makes the vector longer; negating the 0
    // adds -0.
    for (std::size_t index = 0, count = cases.size(); index < count; ++index) {
        cases.push_back(-cases[index]);
    }
    return cases;
}

template <typename Number, typename Bits> void checkRandomAndHardCases(std::uint64_t seed) {
    for (const Number number : hardCases<Number>()) {
        ASSERT_EQ(problemWith(number), "");
    }
    std::mt19937_64 random(seed);
    for (int round = 0; round < 20000; ++round) {
        const auto bits = static_cast<Bits>(random());
        // A quarter of them subnormal: the top bits after the sign cleared.
        const Bits subnormal = round % 4 == 0 ? Bits(bits >> 12) : bits;
        // The shift by 12 clears the sign as well as the exponent, so those numbers are not
        // negative; the other rounds keep the bits unshifted and may give NaNs or infinities.
        const Number number = platform::bit_cast<Number>(subnormal);
        ASSERT_EQ(problemWith(number), "") << "round " << round;
    }
}

} // namespace

TEST(ShortestDecimal, IsToCharsTextOfEverySingleAndReadsBack) {
    checkRandomAndHardCases<float, std::uint32_t>(20270102);
}

TEST(ShortestDecimal, IsToCharsTextOfEveryDoubleAndReadsBack) {
    checkRandomAndHardCases<double, std::uint64_t>(20270103);
}

TEST(ShortestDecimal, WritesSignedZerosInfinitiesAndNaNs) {
    EXPECT_EQ(text::shortestDecimal(-0.0F), "-0");
    EXPECT_EQ(text::shortestDecimal(-std::numeric_limits<double>::infinity()), "-inf");
    EXPECT_EQ(text::shortestDecimal(std::numeric_limits<float>::quiet_NaN()), "nan");
    EXPECT_EQ(text::shortestDecimal(3.5e20F), "3.5e+20");
    // 100000 takes six characters and 1e+05 five, so the exponent form wins.
    EXPECT_EQ(text::shortestDecimal(100000.0), "1e+05");
}
