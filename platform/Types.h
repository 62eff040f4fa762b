#pragma once

#include <cstdint>
#include <limits>

// The value types every drawing call and arithmetic helper speaks in.
namespace platform {

// IEEE 754 binary32: plotted coordinates.
using Single = float;
// IEEE 754 binary64: every intermediate result of the curve.
using Double = double;
// 16-bit signed: tick counters, printed numbers and the corners given to Scale.
using Integer = std::int16_t;
// 0x00BBGGRR, so 255 is pure red.
using Colour = std::uint32_t;
// Result of a drawing call; a negative status is a failure.
using Status = int;

static_assert(std::numeric_limits<Single>::is_iec559 && sizeof(Single) == 4);
static_assert(std::numeric_limits<Double>::is_iec559 && sizeof(Double) == 8);

inline constexpr Status StatusOk = 0;

inline bool isFailure(Status status) {
    return status < 0;
}

} // namespace platform
