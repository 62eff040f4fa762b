#pragma once

#include "platform/Geometry.h"

#include <cstdlib>

namespace picture {

// Hands visit each pixel of the straight line from one end to the other, both ends included, in
// Bresenham's order: the pixels a one-pixel line covers, the same in every picture format.
template <typename Visit>
void forEachLinePixel(platform::PixelPoint from, platform::PixelPoint to, Visit visit) {
    const int columns = std::abs(to.x - from.x);
    const int rows = -std::abs(to.y - from.y);
    const int columnStep = from.x < to.x ? 1 : -1;
    const int rowStep = from.y < to.y ? 1 : -1;
    int error = columns + rows;
    for (platform::PixelPoint pixel = from;;) {
        visit(pixel);
        if (pixel == to) {
            return;
        }
        const int doubled = 2 * error;
        if (doubled >= rows) {
            error += rows;
            pixel.x += columnStep;
        }
        if (doubled <= columns) {
            error += columns;
            pixel.y += rowStep;
        }
    }
}

} // namespace picture
