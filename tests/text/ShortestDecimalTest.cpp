#include "text/ShortestDecimal.h"
#include "platform/BitCast.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

#if defined(__cpp_lib_to_chars)
template <typename Number> std::string byToChars(Number number) {
    char digits[64];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

#endif

// The fallback for a library without floating-point to_chars must write exactly what to_chars
// writes: the readout, the call listing and the SVG compare these texts byte for byte.
TEST(ShortestDecimal, WritesWhatToCharsWritesForSinglesAndDoubles) {
#if !defined(__cpp_lib_to_chars)
    GTEST_SKIP() << "this C++ library has no floating-point to_chars to compare the text with";
#else
    std::vector<float> singles = {0.01f,
                                  -9.0f,
                                  -8.99f,
                                  0.4416735f,
                                  1e-5f,
                                  123456789.0f,
                                  1e20f,
                                  -0.0f,
                                  std::numeric_limits<float>::denorm_min(),
                                  std::numeric_limits<float>::min(),
                                  std::numeric_limits<float>::max(),
                                  std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity()};
    std::mt19937 random(20270102);
    for (int draw = 0; draw < 20000; ++draw) {
        const auto bits = std::uint32_t(random());
        const float single = platform::bit_cast<float>(bits);
        if (single == single) {
            singles.push_back(single);
        }
    }
    for (const float single : singles) {
        EXPECT_EQ(text::shortestDecimal(single), byToChars(single)) << single;
    }
    const double doubles[] = {0.75, 0.1,  1.0 / 3, -8.99, 1e300, 5e-324, 2.2250738585072014e-308,
                              1e22, 1e23, 255,     -0.0,  1e-7};
    for (const double number : doubles) {
        EXPECT_EQ(text::shortestDecimal(number), byToChars(number)) << number;
    }
#endif
}

} // namespace
