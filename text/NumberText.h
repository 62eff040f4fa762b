#pragma once

#include "text/ShortestDecimal.h"

#include <charconv>
#include <string>
#include <type_traits>

namespace text {

// The number in the shortest decimal form that reads back as the same number, as the call listing
// and the window's readout write it: "-8.99", "0.8784565", "255". std::to_chars where the C++
// library has it for floating point; else the same text made by text/ShortestDecimal.
template <typename Number> std::string shortestText(Number number) {
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<Number>) {
        return shortestDecimal(number);
    } else
#endif
    {
        char digits[32];
        const auto result = std::to_chars(digits, digits + sizeof digits, number);
        return std::string(digits, result.ptr);
    }
}

} // namespace text
