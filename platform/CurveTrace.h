#pragma once

#include "platform/Types.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {

// One sample of a plotted curve: its place in the plot's order (0 first), x and y.
struct CurveSample {
    int index;
    Single x, y;
    friend bool operator==(const CurveSample&, const CurveSample&) = default;
};

// How a picture box reads back, one at a time, the samples of the curve its clicks draw, so that
// the window can show and trace them without keeping any. A click draws its samples in their
// order, each as a point set in a colour of its own (a PSet with a colour); the box counts those
// that succeed to know how many of them the last click drew.
struct CurveTrace {
    // Hands the x of each sample of a whole click to a visitor, in order, until it returns false.
    std::function<void(const std::function<bool(Single x)>& visit)> visitSampleXs;
    // The sample at an index, made again as the click made it; nothing past the last sample.
    // Raises the error that would have stopped the click before it.
    std::function<std::optional<CurveSample>(int index)> sampleAt;
};

// A picture box whose curve can be traced, and how.
struct TraceBinding {
    std::string pictureBox;
    CurveTrace trace;
};

} // namespace platform
