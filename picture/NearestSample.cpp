#include "picture/NearestSample.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ranges>

namespace picture {

std::optional<int> nearestSampleIndex(std::span<const CurvePoint> samples,
                                      const UserCoordinates& coordinates, int column) {
    const auto columnOf = [&](std::size_t index) {
        const auto pixel = coordinates.pixelAt(samples[index].x, 0);
        return pixel ? pixel->x : INT_MAX;
    };
    // x only grows, so the columns do too: the nearest column is the last before the one asked for
    // or the first at or after it, and only the samples in those two are weighed.
    const std::size_t count = samples.size();
    const auto indices = std::views::iota(std::size_t{0}, count);
    const auto atOrAfter =
        std::size_t(std::ranges::partition_point(
                        indices, [&](std::size_t index) { return columnOf(index) < column; }) -
                    indices.begin());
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
