#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace picture {

// A point in user coordinates, in double precision.
struct UserPoint {
    double x = 0;
    double y = 0;
};

// Maps user coordinates to the logical pixels of an area. Scale puts its two corners on the
// outermost pixels, so that the edges of the scale stay visible; before it, a unit is one pixel.
class UserCoordinates {
  public:
    explicit UserCoordinates(platform::PixelSize area) : area_(area) {}

    // False, changing nothing, when the corners span no width or no height.
    bool scale(platform::Integer x1, platform::Integer y1, platform::Integer x2,
               platform::Integer y2);

    // The pixel the point falls on, which may lie outside the area; nothing for a coordinate that
    // is not a finite number.
    // Inline: every point of a plot is mapped, and the call cost as much as the mapping.
    std::optional<platform::PixelPoint> pixelAt(platform::Single x, platform::Single y) const {
        if (!std::isfinite(x) || !std::isfinite(y)) {
            return std::nullopt;
        }
        return platform::PixelPoint{toPixelIndex((x - left_) * columnsPerUnit_),
                                    toPixelIndex((y - top_) * rowsPerUnit_)};
    }

    // Where exactly the point lies, in pixels: pixelAt's pixel is the nearest to it, a pixel's
    // centre lying at its whole column and row. Nothing for a coordinate that is not finite.
    std::optional<UserPoint> exactPixelAt(platform::Single x, platform::Single y) const {
        if (!std::isfinite(x) || !std::isfinite(y)) {
            return std::nullopt;
        }
        return UserPoint{(x - left_) * columnsPerUnit_, (y - top_) * rowsPerUnit_};
    }

    // The user coordinates of a pixel's centre, the point that pixelAt maps to it.
    UserPoint userPointAt(platform::PixelPoint pixel) const {
        return {left_ + pixel.x / columnsPerUnit_, top_ + pixel.y / rowsPerUnit_};
    }

  private:
    // Keeps far-off coordinates in the range of an int; they are clipped like any other outside
    // point. Rounds halves away from zero as std::lround does, without its call into libm for every
    // point: in this range the whole part and the rest are exact in double.
    static int toPixelIndex(double pixel) {
        constexpr double limit = 1 << 20;
        const double clamped = std::clamp(pixel, -limit, limit);
        const int whole = static_cast<int>(clamped);
        const double rest = clamped - whole;
        return whole + (rest >= 0.5) - (rest <= -0.5);
    }

    platform::PixelSize area_;
    double left_ = 0;
    double top_ = 0;
    double columnsPerUnit_ = 1;
    double rowsPerUnit_ = 1;
};

} // namespace picture
