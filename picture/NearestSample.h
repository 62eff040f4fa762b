#pragma once

#include "picture/CurvePoint.h"
#include "picture/UserCoordinates.h"

#include <optional>
#include <span>

namespace picture {

// The index of the sample, among samples in the order drawn (x growing), whose point lies in the
// pixel column nearest to `column` as `coordinates` map it; where several share that column, the
// one whose x is nearest the column's centre, the earlier on a tie. Nothing when there is none.
// The columns run one way, so the search halves the samples rather than looking at each.
std::optional<int> nearestSampleIndex(std::span<const CurvePoint> samples,
                                      const UserCoordinates& coordinates, int column);

} // namespace picture
