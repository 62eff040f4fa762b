#include "text/ReadoutText.h"

#include "text/NumberText.h"

#include <charconv>

namespace platform {
namespace {

std::string withSeparator(std::string text, std::string_view decimalSeparator) {
    const auto point = text.find('.');
    if (point != std::string::npos) {
        text.replace(point, 1, decimalSeparator);
    }
    return text;
}

std::string twoDecimals(double value) {
    char digits[32];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
    std::string text(digits, result.ptr);
    return text == "-0.00" ? "0.00" : text;
}

std::string coordinates(const std::string& x, const std::string& y) {
    return "x " + x + "  y " + y;
}

} // namespace

std::string sampleReadout(Single x, Single y, std::string_view decimalSeparator) {
    return coordinates(withSeparator(shortestText(x), decimalSeparator),
                       withSeparator(shortestText(y), decimalSeparator));
}

std::string pointReadout(double x, double y, std::string_view decimalSeparator) {
    return coordinates(withSeparator(twoDecimals(x), decimalSeparator),
                       withSeparator(twoDecimals(y), decimalSeparator));
}

} // namespace platform
