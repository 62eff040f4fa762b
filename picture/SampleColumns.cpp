/*
 * Walks a curve's samples once, keeping the best so far by distance in pixel columns, then by x
 * offset from the column's centre.
 */
#include "picture/SampleColumns.h"

#include <cmath>
#include <cstdlib>

namespace picture {

std::optional<int> nearestSampleIndex(const platform::CurveTrace& trace, int drawn,
                                      const UserCoordinates& coordinates, int column) {
    const double centre = coordinates.userPointAt({column, 0}).x;
    std::optional<int> nearest;
    int nearestDistance = 0;
    double nearestOffset = 0;
    int index = 0;
    trace.visitSampleXs([&](platform::Single x) {
        if (index >= drawn) {
            return false;
        }
        const auto pixel = coordinates.pixelAt(x, 0);
        if (pixel) {
            const int distance = std::abs(pixel->x - column);
            const double offset = std::fabs(x - centre);
            // For column 10 and samples in columns 8, 10, 10, 11: the second replaces the first,
            // the third wins only if strictly nearer the centre, and the fourth ends the walk.
            if (!nearest || distance < nearestDistance ||
                (distance == nearestDistance && offset < nearestOffset)) {
                nearest = index;
                nearestDistance = distance;
                nearestOffset = offset;
            } else if (distance > nearestDistance) {
                // x only grows, so the columns run one way: every later sample lies further off.
                return false;
            }
        }
        // Samples without a pixel count too, keeping index the place in the trace.
        ++index;
        return true;
    });
    return nearest;
}

} // namespace picture
