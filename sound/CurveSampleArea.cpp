/*
 * Records a drawing's coloured points instead of showing them: samplesDrawnBy hands draw a fresh
 * area, PSet fills it, and the points are copied out at the end.
 */
#include "sound/CurveSampleArea.h"

namespace sound {

platform::Status CurveSampleArea::Scale(platform::Integer, platform::Integer, platform::Integer,
                                        platform::Integer) {
    return platform::StatusOk;
}

platform::Status CurveSampleArea::PSet(platform::Single x, platform::Single y,
                                       std::optional<platform::Colour> colour) {
    if (colour) {
        samples_.push_back({x, y});
    }
    return platform::StatusOk;
}

platform::Status CurveSampleArea::Line(platform::Single, platform::Single, platform::Single,
                                       platform::Single) {
    return platform::StatusOk;
}

void CurveSampleArea::Print(platform::Integer) {}

DrawnSamples samplesDrawnBy(const std::function<void(platform::DrawingArea&)>& draw) {
    CurveSampleArea area;
    DrawnSamples drawn;
    try {
        draw(area);
    } catch (const platform::RuntimeError& error) {
        // Exceptions of unrelated types pass on to the caller.
        drawn.stoppedBy = error;
    }
    // Runs after a caught error too, keeping the points set before it.
    drawn.samples = area.samples();
    return drawn;
}

} // namespace sound
