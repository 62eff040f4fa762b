#include "picture/DrawnCurve.h"

#include <utility>

namespace platform {

void DrawnCurve::add(Single x, Single y) {
    points_.push_back({x, y});
    landmarks_.add(x, y);
}

std::optional<CurveSample> DrawnCurve::sampleAt(int index) const {
    if (index < 0 || index >= size()) {
        return std::nullopt;
    }
    const CurvePoint& point = points_[std::size_t(index)];
    return CurveSample{index, point.x, point.y};
}

DrawnCurve CurveKeepingArea::takeCurve() {
    return std::exchange(curve_, DrawnCurve());
}

Status CurveKeepingArea::Scale(Integer x1, Integer y1, Integer x2, Integer y2) {
    return drawn_.Scale(x1, y1, x2, y2);
}

Status CurveKeepingArea::PSet(Single x, Single y, std::optional<Colour> colour) {
    const Status status = drawn_.PSet(x, y, colour);
    if (colour && !isFailure(status)) {
        curve_.add(x, y);
    }
    return status;
}

Status CurveKeepingArea::Line(Single x1, Single y1, Single x2, Single y2) {
    return drawn_.Line(x1, y1, x2, y2);
}

void CurveKeepingArea::Print(Integer value) {
    drawn_.Print(value);
}

} // namespace platform
