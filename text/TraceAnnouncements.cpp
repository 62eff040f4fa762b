/*
 * Builds the short spoken sentences of the trace by choosing a pattern, translating it and putting
 * the readout or the speed in place of its %s.
 */
#include "text/TraceAnnouncements.h"

#include "platform/MessagePattern.h"
#include "platform/Translation.h"
#include "text/NumberText.h"

namespace text {
namespace {

const char* landmarkPattern(LandmarkWord word) {
    switch (word) {
    case LandmarkWord::Highest:
        return platform::translated("%s, highest");
    case LandmarkWord::Lowest:
        return platform::translated("%s, lowest");
    case LandmarkWord::NoMaximumFurtherOn:
        return platform::translated("%s, no local maximum further on");
    case LandmarkWord::NoMaximumFurtherBack:
        return platform::translated("%s, no local maximum further back");
    case LandmarkWord::NoMinimumFurtherOn:
        return platform::translated("%s, no local minimum further on");
    case LandmarkWord::NoMinimumFurtherBack:
        return platform::translated("%s, no local minimum further back");
    }
    // Reached only by a value outside the enumerators; the readout then passes through with no
    // words added.
    return "%s";
}

} // namespace

std::string landmarkAnnouncement(LandmarkWord word, std::string_view readout) {
    return platform::filledIn(landmarkPattern(word), {readout});
}

std::string speedAnnouncement(double speed, std::string_view decimalSeparator) {
    std::string number = shortestText(speed);
    // A whole speed has no point and stays as it is; with a comma as separator, "0.5" becomes
    // "0,5".
    if (const auto point = number.find('.'); point != std::string::npos) {
        number.replace(point, 1, decimalSeparator);
    }
    return platform::filledIn(platform::translated("speed %s×"), {number});
}

} // namespace text
