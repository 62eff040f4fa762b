#pragma once

#include "platform/Platform.h"

#include <functional>

namespace plot {

// The curve y = 3 cos²(x² + 5) / (x + 10)^(3/5) and the plot that draws it.

// y of the curve at x, every step in double; raises the floating-point error where a checked
// condition comes up.
platform::Single GraphValue(platform::Single x);

// y of the curve at x by GraphValue's own steps in its order, without its checks: a checked
// condition that a step raises is left raised for the caller to test once.
platform::Single GraphValueUnchecked(platform::Single x);

// The counted loop of a schedule: x from start in single-precision steps while
// platform::loopContinues(x, end, step).
struct SampleRange {
    platform::Single start, end, step;
};

using UseSample = std::function<void(platform::Single x, platform::Single y)>;

// Hands each sample (x, y) of the range to useSample, each before x advances, and forgets the
// conditions each use raises, as after a drawing call: the flags are cleared right after it, also
// when it raises an error. Stops with the same errors, at the same places, as GraphValue and a
// check after every advance would. Nothing is kept.
void SampleScheduleOver(SampleRange range, const UseSample& useSample);

// The range of SampleSchedule: x from -9 upwards in single-precision steps of 0.01 while x ≤ 9.
inline constexpr SampleRange CurveRange{.start = -9, .end = 9, .step = 0.01F};

// SampleScheduleOver for x from -9 upwards in single-precision steps of 0.01 while x ≤ 9.
void SampleSchedule(const UseSample& useSample);

// Draws the curve in red, then both axes with a tick point and a number at every integer from -9
// to 9, into the drawing area. Stops at the first error, leaving what was drawn.
void PlotGraph(platform::DrawingArea& PicGraph);

} // namespace plot
