#pragma once

#include <charconv>
#include <concepts>
#include <string>

namespace text {

// Whether the C++ library writes floating-point numbers with std::to_chars; an older one (the
// WebAssembly toolchain's) writes only integers.
template <typename Number>
concept WritesWithToChars = requires(char* text, Number number) {
    std::to_chars(text, text, number);
};

// The shortest form that reads back as the same number, made with printf and strtod where the
// library has no floating-point std::to_chars, in the same characters as std::to_chars.
std::string shortestFloatingText(double number, bool isSingle);

// The number in the shortest decimal form that reads back as the same number, as the call listing
// and the window's readout write it: "-8.99", "0.8784565", "255".
template <typename Number> std::string shortestText(Number number) {
    if constexpr (WritesWithToChars<Number>) {
        char digits[32];
        const auto result = std::to_chars(digits, digits + sizeof digits, number);
        return std::string(digits, result.ptr);
    } else {
        static_assert(std::floating_point<Number>);
        return shortestFloatingText(double(number), sizeof(Number) == sizeof(float));
    }
}

// The number with two decimals, rounded to nearest, as std::to_chars's fixed form writes it.
std::string twoDecimalsText(double number);

} // namespace text
