#pragma once

#include <charconv>
#include <string>

namespace text {

// The number in the shortest decimal form that reads back as the same number, as the call listing
// and the window's readout write it: "-8.99", "0.8784565", "255".
template <typename Number> std::string shortestText(Number number) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    return std::string(digits, result.ptr);
}

} // namespace text
