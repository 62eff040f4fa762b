#pragma once

#include "picture/UserCoordinates.h"
#include "platform/CurveTrace.h"

#include <optional>

namespace picture {

// The index of the sample, among the first `drawn` of the trace, whose point lies in the pixel
// column nearest to `column` as `coordinates` map it; where several share that column, the one
// whose x is nearest the column's centre, the earlier on a tie. Nothing when none is drawn. Only
// the samples' x are made, and only up to the first that lies further off than the one found.
std::optional<int> nearestSampleIndex(const platform::CurveTrace& trace, int drawn,
                                      const UserCoordinates& coordinates, int column);

} // namespace picture
