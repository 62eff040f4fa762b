#include "platform/picture/UserCoordinates.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Keeps far-off coordinates in the range of an int; they are clipped like any other outside point.
// Rounds halves away from zero as std::lround does, without its call into libm for every point:
// in this range the whole part and the rest are exact in double.
int toPixelIndex(double pixel) {
    constexpr double limit = 1 << 20;
    const double clamped = std::clamp(pixel, -limit, limit);
    const int whole = static_cast<int>(clamped);
    const double rest = clamped - whole;
    return whole + (rest >= 0.5) - (rest <= -0.5);
}

} // namespace

bool UserCoordinates::scale(Integer x1, Integer y1, Integer x2, Integer y2) {
    if (x1 == x2 || y1 == y2) {
        return false;
    }
    left_ = x1;
    top_ = y1;
    // Width 101 and x from 0 to 10 give 10 columns per unit: 10 falls on column 100.
    columnsPerUnit_ = (area_.width - 1) / double(x2 - x1);
    rowsPerUnit_ = (area_.height - 1) / double(y2 - y1);
    return true;
}

std::optional<PixelPoint> UserCoordinates::pixelAt(Single x, Single y) const {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return std::nullopt;
    }
    return PixelPoint{toPixelIndex((x - left_) * columnsPerUnit_),
                      toPixelIndex((y - top_) * rowsPerUnit_)};
}

bool UserCoordinates::contains(PixelPoint pixel) const {
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x < area_.width && pixel.y < area_.height;
}

} // namespace platform
