#pragma once

#include "picture/CurveLandmarks.h"
#include "picture/CurvePoint.h"
#include "platform/CurveTrace.h"
#include "platform/DrawingArea.h"

#include <optional>
#include <vector>

namespace platform {

// The samples of the curve a click drew, kept in the order drawn, and where they turn: the one
// record of them that the trace, the explorer, the loupe, the sound and the table of values read.
class DrawnCurve {
  public:
    // The next sample of the curve.
    void add(Single x, Single y);

    // How many samples the click drew.
    int size() const { return int(points_.size()); }
    const std::vector<CurvePoint>& points() const { return points_; }
    // The sample at an index; nothing past the last.
    std::optional<CurveSample> sampleAt(int index) const;
    const CurveLandmarks& landmarks() const { return landmarks_; }

  private:
    std::vector<CurvePoint> points_;
    CurveLandmarks landmarks_;
};

// Passes every drawing call on to another drawing area and keeps the points it set in a colour of
// their own: the samples of a curve that a click drew.
class CurveKeepingArea final : public DrawingArea {
  public:
    explicit CurveKeepingArea(DrawingArea& drawn) : drawn_(drawn) {}

    // The curve drawn since the last call.
    DrawnCurve takeCurve();

    Status Scale(Integer x1, Integer y1, Integer x2, Integer y2) override;
    Status PSet(Single x, Single y, std::optional<Colour> colour) override;
    Status Line(Single x1, Single y1, Single x2, Single y2) override;
    void Print(Integer value) override;

  private:
    DrawingArea& drawn_;
    DrawnCurve curve_;
};

} // namespace platform
