#pragma once

#include "picture/CurveLandmarks.h"
#include "picture/CurvePoint.h"
#include "platform/CurveTrace.h"
#include "platform/DrawingArea.h"
#include "platform/RuntimeError.h"

#include <functional>
#include <optional>
#include <vector>

namespace picture {

// The samples of the curve a click drew, kept in the order drawn, and where they turn: the one
// record of them that the trace, the explorer, the loupe, the sound and the table of values read.
class DrawnCurve {
  public:
    // The next sample of the curve.
    void add(platform::Single x, platform::Single y);

    // How many samples the click drew.
    int size() const { return int(points_.size()); }
    const std::vector<CurvePoint>& points() const { return points_; }
    // The sample at an index; nothing past the last.
    std::optional<platform::CurveSample> sampleAt(int index) const;
    const CurveLandmarks& landmarks() const { return landmarks_; }

  private:
    std::vector<CurvePoint> points_;
    CurveLandmarks landmarks_;
};

// Passes every drawing call on to another drawing area, or to none, and keeps the points it set in
// a colour of their own: the samples of a curve that a click drew. With no area behind it, every
// call succeeds, so that a drawing meets only the errors of its own arithmetic.
class CurveKeepingArea final : public platform::DrawingArea {
  public:
    // Draws nothing: only the curve's samples are kept.
    CurveKeepingArea() = default;
    explicit CurveKeepingArea(platform::DrawingArea& drawn) : drawn_(&drawn) {}

    // The curve drawn since the last call.
    DrawnCurve takeCurve();

    platform::Status Scale(platform::Integer x1, platform::Integer y1, platform::Integer x2,
                           platform::Integer y2) override;
    platform::Status PSet(platform::Single x, platform::Single y,
                          std::optional<platform::Colour> colour) override;
    platform::Status Line(platform::Single x1, platform::Single y1, platform::Single x2,
                          platform::Single y2) override;
    void Print(platform::Integer value) override;

  private:
    platform::DrawingArea* drawn_ = nullptr;
    DrawnCurve curve_;
};

// The curve a drawing drew, up to its end or its error, and the error it stopped with, where it
// did: the samples that the files and the sound made without a window hold.
struct CurveDrawing {
    DrawnCurve curve;
    std::optional<platform::RuntimeError> stoppedBy;
};

// Runs draw on an area that draws nothing and keeps the curve it draws.
CurveDrawing curveDrawnBy(const std::function<void(platform::DrawingArea&)>& draw);

} // namespace picture
