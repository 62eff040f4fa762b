#pragma once

#include <string>
#include <string_view>

namespace text {

// What a landmark key tells after the sample's readout: that it is the highest or the lowest, or
// that there is no local maximum or minimum further that way and the trace stayed.
enum class LandmarkWord {
    Highest,
    Lowest,
    NoMaximumFurtherOn,
    NoMaximumFurtherBack,
    NoMinimumFurtherOn,
    NoMinimumFurtherBack,
};

// The readout with the landmark's words after it, "x 1.2  y 0.5, highest", in the locale's
// language; the words alone where there is no sample to read out (an empty readout).
std::string landmarkAnnouncement(LandmarkWord word, std::string_view readout);

// The playing speed as the trace tells it, "speed 0.5×", with the decimal separator given.
std::string speedAnnouncement(double speed, std::string_view decimalSeparator);

} // namespace text
