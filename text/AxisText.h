#pragma once

#include "platform/Types.h"

#include <string>
#include <string_view>

namespace text {

enum class Axis { X, Y };

// What an axis of the picture is, as X and Y on the drawing area say it: which way it runs, its
// range from the picture's scale, its ticks, and what it shows, the y axis the curve's formula.
// The ends are written as the call listing writes a single.
std::string axisText(Axis axis, platform::Single from, platform::Single to,
                     std::string_view formula);

} // namespace text
