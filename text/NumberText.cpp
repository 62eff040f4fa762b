#include "text/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace text {
namespace {

bool readsBack(const char* text, double number, bool isSingle) {
    return isSingle ? std::strtof(text, nullptr) == float(number)
                    : std::strtod(text, nullptr) == number;
}

// The digits and exponent as printf's %.Ne writes them, "d.ddde-05", in the forms std::to_chars
// chooses between: plain ("0.000123") and scientific ("1.23e-04"), the shorter, plain on a tie.
// A whole number written plain is written exactly, as std::to_chars does: 123456792, not 123456790.
std::string fromScientific(const std::string& scientific, double number) {
    const auto e = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    std::string digits;
    for (std::size_t index = 0; index < e; ++index) {
        if (scientific[index] >= '0' && scientific[index] <= '9') {
            digits.push_back(scientific[index]);
        }
    }
    const int count = int(digits.size());
    std::string science(number < 0 ? "-" : "");
    science.push_back(digits[0]);
    if (count > 1) {
        science.push_back('.');
        science.append(digits, 1, std::string::npos);
    }
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    science.append(exponentText);
    std::string plain(number < 0 ? "-" : "");
    if (exponent < 0) {
        plain.append("0.");
        plain.append(std::size_t(-exponent - 1), '0');
        plain.append(digits);
    } else if (exponent + 1 >= count) {
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", number);
        plain = whole;
    } else {
        plain.append(digits, 0, std::size_t(exponent) + 1);
        plain.push_back('.');
        plain.append(digits, std::size_t(exponent) + 1, std::string::npos);
    }
    return plain.size() <= science.size() ? plain : science;
}

} // namespace

// Correctly rounded to the fewest digits that read back: a shorter string that reads back would lie
// nearer the number than the rounding interval's edge, so the nearest of that length reads back
// too, and printf's is the nearest.
std::string shortestFloatingText(double number, bool isSingle) {
    if (std::isnan(number)) {
        return std::signbit(number) ? "-nan" : "nan";
    }
    if (std::isinf(number)) {
        return number < 0 ? "-inf" : "inf";
    }
    if (number == 0) {
        return std::signbit(number) ? "-0" : "0";
    }
    char text[64];
    const int mostDigits = isSingle ? 9 : 17;
    for (int digits = 1; digits < mostDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, number);
        if (readsBack(text, number, isSingle)) {
            return fromScientific(text, number);
        }
    }
    std::snprintf(text, sizeof text, "%.*e", mostDigits - 1, number);
    return fromScientific(text, number);
}

// printf rounds the exact value to nearest, as std::to_chars does, and has it in every library.
std::string twoDecimalsText(double number) {
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.2f", number);
    return digits;
}

} // namespace text
