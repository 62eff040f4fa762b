#pragma once

#include "platform/CurveTrace.h"

namespace plot {

// The samples of PicGraph's curve, made again from the schedule one at a time: how the window and
// the web page trace what a click drew.
platform::CurveTrace plotCurveTrace();

} // namespace plot
