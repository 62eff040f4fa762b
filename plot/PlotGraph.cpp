#include "plot/Plot.h"

using platform::Colour;
using platform::DrawingOperation;
using platform::Integer;
using platform::Single;
using platform::Status;

namespace {

constexpr Colour red = 255;
constexpr Integer firstTick = -9;
constexpr Integer lastTick = 9;

// Every drawing call may leave floating-point flags behind; they are cleared after each one,
// whatever its outcome, so that the curve's checks see only the curve's own arithmetic.
void clearFlagsAndCheck(Status status, DrawingOperation operation) {
    platform::clearFloatingPointFlags();
    platform::checkStatus(status, operation);
}

template <typename TickPoint> void drawTicks(platform::DrawingArea& area, TickPoint pointAt) {
    for (Integer tick = firstTick; !(tick > lastTick); tick = platform::incrementChecked(tick)) {
        const auto [x, y] = pointAt(static_cast<Single>(tick));
        clearFlagsAndCheck(area.PSet(x, y, std::nullopt), DrawingOperation::PSet);
        area.Print(tick);
    }
}

struct Point {
    Single x, y;
};

} // namespace

void PlotGraph(platform::DrawingArea& PicGraph) {
    clearFlagsAndCheck(PicGraph.Scale(-9, 9, 9, -9), DrawingOperation::Scale);
    // The schedule clears the flags after each point's drawing call, as clearFlagsAndCheck does.
    SampleSchedule([&PicGraph](Single x, Single y) {
        platform::checkStatus(PicGraph.PSet(x, y, red), DrawingOperation::PSet);
    });
    clearFlagsAndCheck(PicGraph.Line(-9, 0, 9, 0), DrawingOperation::Line);
    drawTicks(PicGraph, [](Single tick) { return Point{tick, 0}; });
    clearFlagsAndCheck(PicGraph.Line(0, 9, 0, -9), DrawingOperation::Line);
    drawTicks(PicGraph, [](Single tick) { return Point{0, tick}; });
}
