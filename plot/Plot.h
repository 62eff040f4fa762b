#pragma once

#include "platform/Platform.h"

#include <functional>

// The curve y = 3 cos²(x² + 5) / (x + 10)^(3/5) and the plot that draws it.

// y of the curve at x, every step in double; raises the floating-point error where a checked
// condition comes up.
platform::Single GraphValue(platform::Single x);

// Hands each sample (x, y) to useSample, x from -9 upwards in single-precision steps of 0.01 while
// x ≤ 9, each before x advances; nothing is kept.
void SampleSchedule(const std::function<void(platform::Single x, platform::Single y)>& useSample);

// Draws the curve in red, then both axes with a tick point and a number at every integer from -9
// to 9, into the drawing area. Stops at the first error, leaving what was drawn.
void PlotGraph(platform::DrawingArea& PicGraph);
