/*
 * Turns samples, points and curve summaries into text for reading out or for a table of values.
 * Numbers are first written with a point, by shortestText() for samples and summaries or by
 * twoDecimals() for points, and withSeparator() then puts in the caller's decimal separator. Both
 * readouts share coordinates() for their layout.
 */
#include "text/ReadoutText.h"

#include "platform/MessagePattern.h"
#include "platform/Translation.h"
#include "text/NumberText.h"

#include <charconv>
#include <cstdio>

namespace text {
namespace {

std::string withSeparator(std::string text, std::string_view decimalSeparator) {
    const auto point = text.find('.');
    // A whole number such as "255" has no point and is returned as it came.
    if (point != std::string::npos) {
        text.replace(point, 1, decimalSeparator);
    }
    return text;
}

std::string twoDecimals(double value) {
    char digits[32];
#if defined(__cpp_lib_to_chars)
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
    std::string text(digits, result.ptr);
#else
    // printf rounds as to_chars does; where the C++ library lacks it, the C library (musl) keeps
    // a point for the decimals whatever the locale.
    std::string text(digits, std::size_t(std::snprintf(digits, sizeof digits, "%.2f", value)));
#endif
    // A small negative such as -0.004 rounds to "-0.00" and loses its sign here. The comparison
    // expects a point, so it has to run before withSeparator().
    return text == "-0.00" ? "0.00" : text;
}

std::string coordinates(const std::string& x, const std::string& y) {
    return "x " + x + "  y " + y;
}

} // namespace

std::string sampleReadout(platform::Single x, platform::Single y,
                          std::string_view decimalSeparator) {
    return coordinates(withSeparator(shortestText(x), decimalSeparator),
                       withSeparator(shortestText(y), decimalSeparator));
}

std::string placedReadout(platform::Single x, platform::Single y, int place, int count,
                          std::string_view decimalSeparator) {
    return platform::filledIn(
        platform::translated("%s, %s of %s"),
        {sampleReadout(x, y, decimalSeparator), std::to_string(place), std::to_string(count)});
}

// The two separators must differ for the columns to be told apart: with a comma for both, 1.5 and
// 2.5 would give "1,5,2,5".
std::string valuesLine(platform::Single x, platform::Single y, char columnSeparator,
                       std::string_view decimalSeparator) {
    return withSeparator(shortestText(x), decimalSeparator) + columnSeparator +
           withSeparator(shortestText(y), decimalSeparator) + '\n';
}

std::string curveSummaryText(const CurveSummary& summary, std::string_view decimalSeparator) {
    const auto number = [decimalSeparator](platform::Single value) {
        // Captured once here, the separator applies alike to the six coordinates; the two counts
        // are integers and go without it.
        return withSeparator(shortestText(value), decimalSeparator);
    };
    // Counts are given after a colon, so that the sentence needs no plural forms.
    return platform::filledIn(
        platform::translated("Samples drawn: %s; x from %s to %s; y from %s at x %s to %s at x "
                             "%s; local maxima: %s."),
        {std::to_string(summary.samples), number(summary.firstX), number(summary.lastX),
         number(summary.lowestY), number(summary.lowestX), number(summary.highestY),
         number(summary.highestX), std::to_string(summary.localMaxima)});
}

std::string pointReadout(double x, double y, std::string_view decimalSeparator) {
    return coordinates(withSeparator(twoDecimals(x), decimalSeparator),
                       withSeparator(twoDecimals(y), decimalSeparator));
}

} // namespace text
