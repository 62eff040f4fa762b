#include "app/ScaleFactor.h"

#include "platform/MessagePattern.h"
#include "platform/Translation.h"
#include "text/QuotedText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

// The number as the toolkit reads it: blanks around it and a leading '+' allowed, in the C
// locale's notation whatever the user's locale is. Nothing for text that is no number.
bool readNumber(std::string_view text, double& number) {
    constexpr std::string_view blanks = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return false;
    }
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::string scaleFactorProblem() {
    const char* value = std::getenv("QT_SCALE_FACTOR");
    if (value == nullptr || *value == '\0') {
        return {};
    }
    double factor = 0;
    if (readNumber(value, factor) && std::isfinite(factor) && factor > 0) {
        return {};
    }
    return platform::filledIn(
        platform::translated("QT_SCALE_FACTOR must be a positive number, not %s."),
        {platform::quoted(value)});
}
