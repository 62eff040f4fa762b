#include "sound/CurveSampleArea.h"

namespace platform {

Status CurveSampleArea::Scale(Integer, Integer, Integer, Integer) {
    return StatusOk;
}

Status CurveSampleArea::PSet(Single x, Single y, std::optional<Colour> colour) {
    if (colour) {
        samples_.push_back({x, y});
    }
    return StatusOk;
}

Status CurveSampleArea::Line(Single, Single, Single, Single) {
    return StatusOk;
}

void CurveSampleArea::Print(Integer) {}

DrawnSamples samplesDrawnBy(const std::function<void(DrawingArea&)>& draw) {
    CurveSampleArea area;
    DrawnSamples drawn;
    try {
        draw(area);
    } catch (const RuntimeError& error) {
        drawn.stoppedBy = error;
    }
    drawn.samples = area.samples();
    return drawn;
}

} // namespace platform
