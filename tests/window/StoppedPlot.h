#pragma once

#include "plot/Plot.h"
#include "tests/support/HandingOnArea.h"

// Hands every call on but fails each Line with status -4 before it draws anything.
class LineFails final : public HandingOnArea {
  public:
    using HandingOnArea::HandingOnArea;
    platform::Status Line(platform::Single, platform::Single, platform::Single,
                          platform::Single) override {
        return -4;
    }
};

// The plot into area, stopped by its first Line: the curve drawn, no axes.
inline void plotStoppingAtItsFirstLine(platform::DrawingArea& area) {
    LineFails failing(area);
    plot::PlotGraph(failing);
}
