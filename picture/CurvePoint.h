#pragma once

#include "platform/Types.h"

namespace picture {

// The point of one sample of the curve, as the plot set it: what a table of values, the sound
// and the trace read of the samples a click drew.
struct CurvePoint {
    platform::Single x, y;
    friend bool operator==(const CurvePoint&, const CurvePoint&) = default;
};

} // namespace picture
