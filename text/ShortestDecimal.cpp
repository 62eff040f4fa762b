#include "text/ShortestDecimal.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace text {
namespace {

using Limits = std::numeric_limits<double>;

// d₁.d₂…dₙ × 10^exponent, the digits without sign or point.
struct Decimal {
    std::string digits;
    int exponent;
};

bool readsBackAs(const char* text, float number) {
    return std::strtof(text, nullptr) == number;
}

bool readsBackAs(const char* text, double number) {
    return std::strtod(text, nullptr) == number;
}

// The nearest decimal of that many significant digits to the magnitude.
Decimal nearest(double magnitude, int significantDigits) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", significantDigits - 1, magnitude);
    Decimal decimal{{}, 0};
    const char* character = text;
    for (; *character != 'e'; ++character) {
        if (*character != '.') {
            decimal.digits += *character;
        }
    }
    decimal.exponent = std::atoi(character + 1);
    return decimal;
}

// The decimal as strtod reads it: "12345e-6".
std::string asRead(const Decimal& decimal) {
    return decimal.digits + 'e' + std::to_string(decimal.exponent - int(decimal.digits.size()) + 1);
}

// The decimal one unit in its last digit away, up or down, of as many digits; nothing where
// that changes the count of digits.
bool stepped(Decimal& decimal, int by) {
    std::uint64_t digits = std::stoull(decimal.digits);
    const std::size_t count = decimal.digits.size();
    digits += std::uint64_t(std::int64_t(by));
    std::string text = std::to_string(digits);
    if (text.size() != count) {
        return false;
    }
    decimal.digits = text;
    return true;
}

// The fewest digits that read back: the nearest decimal of each count in turn and, where the
// number's neighbours lie unevenly far (at a power of two), the decimals one step beside it,
// which may read back where the nearest does not.
template <typename Number> Decimal fewestDigits(Number magnitude) {
    constexpr int mostDigits = std::numeric_limits<Number>::max_digits10;
    for (int count = 1; count < mostDigits; ++count) {
        const Decimal candidate = nearest(magnitude, count);
        if (readsBackAs(asRead(candidate).c_str(), magnitude)) {
            return candidate;
        }
        for (const int by : {1, -1}) {
            Decimal beside = candidate;
            if (stepped(beside, by) && readsBackAs(asRead(beside).c_str(), magnitude)) {
                return beside;
            }
        }
    }
    return nearest(magnitude, mostDigits);
}

std::string scientific(const Decimal& decimal) {
    std::string text(1, decimal.digits[0]);
    if (decimal.digits.size() > 1) {
        text += '.';
        text.append(decimal.digits, 1);
    }
    char exponent[8];
    std::snprintf(exponent, sizeof exponent, "e%+03d", decimal.exponent);
    return text + exponent;
}

// An integer is written fixed with its exact digits, as printf writes it, not the shortest
// digits padded with zeros.
std::string fixed(const Decimal& decimal, double magnitude) {
    const int count = int(decimal.digits.size());
    if (decimal.exponent < 0) {
        return "0." + std::string(std::size_t(-decimal.exponent - 1), '0') + decimal.digits;
    }
    if (decimal.exponent >= count - 1) {
        char digits[Limits::max_exponent10 + 2];
        return std::string(digits,
                           std::size_t(std::snprintf(digits, sizeof digits, "%.0f", magnitude)));
    }
    const auto point = std::size_t(decimal.exponent + 1);
    return decimal.digits.substr(0, point) + '.' + decimal.digits.substr(point);
}

template <typename Number> std::string shortest(Number number) {
    const std::string sign = std::signbit(number) ? "-" : "";
    if (std::isnan(number)) {
        return sign + "nan";
    }
    if (std::isinf(number)) {
        return sign + "inf";
    }
    if (number == 0) {
        return sign + "0";
    }
    const Decimal decimal = fewestDigits(std::fabs(number));
    std::string inFixed = fixed(decimal, double(std::fabs(number)));
    std::string inScientific = scientific(decimal);
    return sign + (inFixed.size() <= inScientific.size() ? inFixed : inScientific);
}

} // namespace

std::string shortestDecimal(float number) {
    return shortest(number);
}

std::string shortestDecimal(double number) {
    return shortest(number);
}

} // namespace text
