#pragma once

#include "platform/Types.h"

#include <string>

namespace platform {

// One sample of a plotted curve: its place in the plot's order (0 first), x and y.
struct CurveSample {
    int index;
    Single x, y;
    friend bool operator==(const CurveSample&, const CurveSample&) = default;
};

// A picture box whose curve is traced: the pointer and the keys read back, sample by sample, the
// curve its clicks draw, each sample a point set in a colour of its own (a PSet with a colour).
struct TraceBinding {
    std::string pictureBox;
};

} // namespace platform
