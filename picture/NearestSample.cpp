#include "picture/NearestSample.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace picture {

std::optional<int> nearestSampleIndex(std::span<const CurvePoint> samples,
                                      const UserCoordinates& coordinates, int column) {
    const auto columnOfSample = [&](const CurvePoint& sample) {
        const auto pixel = coordinates.pixelAt(sample.x, 0);
        return pixel ? pixel->x : INT_MAX;
    };
    const auto columnOf = [&](std::size_t index) { return columnOfSample(samples[index]); };
    // x only grows, so the columns do too: the nearest column is the last before the one asked for
    // or the first at or after it, and only the samples in those two are weighed.
    const std::size_t count = samples.size();
    // Over the samples themselves, not a range of indices: the C++ library of the WebAssembly
    // build has no ranges.
    const auto atOrAfter =
        std::size_t(std::partition_point(
                        samples.begin(), samples.end(),
                        [&](const CurvePoint& sample) { return columnOfSample(sample) < column; }) -
                    samples.begin());
    std::size_t from = atOrAfter;
    if (from > 0) {
        const int before = columnOf(--from);
        while (from > 0 && columnOf(from - 1) == before) {
            --from;
        }
    }
    std::size_t to = atOrAfter;
    if (to < count) {
        const int after = columnOf(to);
        while (to < count && columnOf(to) == after) {
            ++to;
        }
    }
    const double centre = coordinates.userPointAt({column, 0}).x;
    std::optional<int> nearest;
    long nearestDistance = 0;
    double nearestOffset = 0;
    for (std::size_t index = from; index < to; ++index) {
        const int at = columnOf(index);
        if (at == INT_MAX) {
            continue;
        }
        const long distance = std::labs(long(at) - column);
        const double offset = std::fabs(samples[index].x - centre);
        if (!nearest || distance < nearestDistance ||
            (distance == nearestDistance && offset < nearestOffset)) {
            nearest = int(index);
            nearestDistance = distance;
            nearestOffset = offset;
        }
    }
    return nearest;
}

} // namespace picture
