/*
 * Records the curve while it is being drawn: a call goes first to the area behind, if there is
 * one, and a coloured point joins the curve only when that call did not fail. curveDrawnBy uses
 * this with no area behind, to get the samples alone.
 */
#include "picture/DrawnCurve.h"

#include <utility>

namespace picture {

void DrawnCurve::add(platform::Single x, platform::Single y) {
    points_.push_back({x, y});
    // Both records take every sample in the same order, so a landmark's index is also its place in
    // points_.
    landmarks_.add(x, y);
}

std::optional<platform::CurveSample> DrawnCurve::sampleAt(int index) const {
    if (index < 0 || index >= size()) {
        return std::nullopt;
    }
    const CurvePoint& point = points_[std::size_t(index)];
    return platform::CurveSample{index, point.x, point.y};
}

DrawnCurve CurveKeepingArea::takeCurve() {
    // Leaves a fresh curve behind, so that the next samples and their landmarks count from 0
    // again.
    return std::exchange(curve_, DrawnCurve());
}

platform::Status CurveKeepingArea::Scale(platform::Integer x1, platform::Integer y1,
                                         platform::Integer x2, platform::Integer y2) {
    return drawn_ ? drawn_->Scale(x1, y1, x2, y2) : platform::StatusOk;
}

platform::Status CurveKeepingArea::PSet(platform::Single x, platform::Single y,
                                        std::optional<platform::Colour> colour) {
    const platform::Status status = drawn_ ? drawn_->PSet(x, y, colour) : platform::StatusOk;
    if (colour && !platform::isFailure(status)) {
        curve_.add(x, y);
    }
    return status;
}

platform::Status CurveKeepingArea::Line(platform::Single x1, platform::Single y1,
                                        platform::Single x2, platform::Single y2) {
    return drawn_ ? drawn_->Line(x1, y1, x2, y2) : platform::StatusOk;
}

void CurveKeepingArea::Print(platform::Integer value) {
    if (drawn_) {
        drawn_->Print(value);
    }
}

CurveDrawing curveDrawnBy(const std::function<void(platform::DrawingArea&)>& draw) {
    CurveKeepingArea keeping;
    CurveDrawing drawing;
    try {
        draw(keeping);
    } catch (const platform::RuntimeError& error) {
        drawing.stoppedBy = error;
    }
    // Taken after the catch, so that the samples set before an error are still returned beside it.
    drawing.curve = keeping.takeCurve();
    return drawing;
}

} // namespace picture
