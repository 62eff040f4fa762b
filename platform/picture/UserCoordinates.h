#pragma once

#include "platform/Types.h"
#include "platform/picture/Geometry.h"

#include <optional>

namespace platform {

// Maps user coordinates to the logical pixels of an area. Scale puts its two corners on the
// outermost pixels, so that the edges of the scale stay visible; before it, a unit is one pixel.
class UserCoordinates {
  public:
    explicit UserCoordinates(PixelSize area) : area_(area) {}

    // False, changing nothing, when the corners span no width or no height.
    bool scale(Integer x1, Integer y1, Integer x2, Integer y2);

    // The pixel the point falls on, which may lie outside the area; nothing for a coordinate that
    // is not a finite number.
    std::optional<PixelPoint> pixelAt(Single x, Single y) const;

    bool contains(PixelPoint pixel) const;

  private:
    PixelSize area_;
    double left_ = 0;
    double top_ = 0;
    double columnsPerUnit_ = 1;
    double rowsPerUnit_ = 1;
};

} // namespace platform
