#include "plot/Plot.h"

namespace plot {

using platform::Colour;
using platform::DrawingOperation;
using platform::Integer;
using platform::Single;
using platform::Status;

namespace {

constexpr platform::Colour red = 255;
constexpr platform::Integer firstTick = -9;
constexpr platform::Integer lastTick = 9;

// Every drawing call may leave floating-point flags behind; they are cleared after each one,
// whatever its outcome, so that the curve's checks see only the curve's own arithmetic.
void clearFlagsAndCheck(platform::Status status, platform::DrawingOperation operation) {
    platform::clearFloatingPointFlags();
    platform::checkStatus(status, operation);
}

template <typename TickPoint> void drawTicks(platform::DrawingArea& area, TickPoint pointAt) {
    for (platform::Integer tick = firstTick; !(tick > lastTick);
         tick = platform::incrementChecked(tick)) {
        const auto [x, y] = pointAt(static_cast<platform::Single>(tick));
        clearFlagsAndCheck(area.PSet(x, y, std::nullopt), platform::DrawingOperation::PSet);
        area.Print(tick);
    }
}

struct Point {
    platform::Single x, y;
};

} // namespace

void PlotGraph(platform::DrawingArea& PicGraph) {
    clearFlagsAndCheck(PicGraph.Scale(-9, 9, 9, -9), platform::DrawingOperation::Scale);
    // The schedule clears the flags after each point's drawing call, as clearFlagsAndCheck does.
    SampleSchedule([&PicGraph](platform::Single x, platform::Single y) {
        platform::checkStatus(PicGraph.PSet(x, y, red), platform::DrawingOperation::PSet);
    });
    clearFlagsAndCheck(PicGraph.Line(-9, 0, 9, 0), platform::DrawingOperation::Line);
    drawTicks(PicGraph, [](platform::Single tick) { return Point{tick, 0}; });
    clearFlagsAndCheck(PicGraph.Line(0, 9, 0, -9), platform::DrawingOperation::Line);
    drawTicks(PicGraph, [](platform::Single tick) { return Point{0, tick}; });
}

} // namespace plot
