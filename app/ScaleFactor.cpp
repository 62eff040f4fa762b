#include "app/ScaleFactor.h"

#include "platform/MessagePattern.h"
#include "platform/Translation.h"
#include "text/QuotedText.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace app {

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

// NaN and the infinities fall outside as well.
bool isUsableFactor(std::string_view text) {
    double factor = 0;
    return readNumber(text, factor) && factor >= smallestScaleFactor &&
           factor <= largestScaleFactor;
}

std::string boundText(double bound) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof(text), bound);
    return error == std::errc() ? std::string(text, end) : std::string();
}

std::string refusal(const char* translatedPattern, std::string_view given) {
    return platform::filledIn(
        translatedPattern,
        {boundText(smallestScaleFactor), boundText(largestScaleFactor), text::quoted(given)});
}

// The first entry of the screens' list that is no usable factor, alone or after "name=", or
// nothing. Empty entries are none, as the toolkit reads them.
std::string_view unusableScreenFactor(std::string_view list) {
    while (!list.empty()) {
        const auto end = list.find_first_of(";,");
        const std::string_view entry = list.substr(0, end);
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
        if (entry.empty()) {
            continue;
        }
        const auto equals = entry.rfind('=');
        if (!isUsableFactor(equals == std::string_view::npos ? entry : entry.substr(equals + 1))) {
            return entry;
        }
    }
    return {};
}

} // namespace

std::string scaleFactorProblem() {
    const char* whole = std::getenv("QT_SCALE_FACTOR");
    if (whole != nullptr && *whole != '\0' && !isUsableFactor(whole)) {
        return refusal(
            platform::translated("QT_SCALE_FACTOR must be a number from %s to %s, not %s."), whole);
    }
    const char* screens = std::getenv("QT_SCREEN_SCALE_FACTORS");
    if (screens == nullptr) {
        return {};
    }
    if (const std::string_view entry = unusableScreenFactor(screens); !entry.empty()) {
        return refusal(platform::translated("QT_SCREEN_SCALE_FACTORS must give each screen a "
                                            "number from %s to %s, not %s."),
                       entry);
    }
    return {};
}

} // namespace app
