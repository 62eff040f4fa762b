#include "picture/RecordingArea.h"

namespace platform {

Status RecordingArea::Scale(Integer x1, Integer y1, Integer x2, Integer y2) {
    calls_.push_back(ScaleCall{x1, y1, x2, y2});
    return StatusOk;
}

Status RecordingArea::PSet(Single x, Single y, std::optional<Colour> colour) {
    calls_.push_back(PSetCall{x, y, colour});
    return StatusOk;
}

Status RecordingArea::Line(Single x1, Single y1, Single x2, Single y2) {
    calls_.push_back(LineCall{x1, y1, x2, y2});
    return StatusOk;
}

void RecordingArea::Print(Integer value) {
    calls_.push_back(PrintCall{value});
}

} // namespace platform
