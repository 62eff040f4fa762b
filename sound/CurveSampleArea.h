#pragma once

#include "platform/DrawingArea.h"
#include "platform/RuntimeError.h"
#include "sound/CurveSound.h"

#include <functional>
#include <optional>
#include <vector>

namespace platform {

// A drawing area that draws nothing and keeps the points of the curve, in the order they were
// set: every point given a colour of its own. The axes' tick points take the foreground colour
// and are left out. Every call succeeds, so the plot meets only the errors of its own arithmetic.
class CurveSampleArea final : public DrawingArea {
  public:
    const std::vector<CurvePoint>& samples() const { return samples_; }

    Status Scale(Integer x1, Integer y1, Integer x2, Integer y2) override;
    Status PSet(Single x, Single y, std::optional<Colour> colour) override;
    Status Line(Single x1, Single y1, Single x2, Single y2) override;
    void Print(Integer value) override;

  private:
    std::vector<CurvePoint> samples_;
};

// The points of the curve a drawing sets, and the error it stopped with, where it did.
struct DrawnSamples {
    std::vector<CurvePoint> samples;
    std::optional<RuntimeError> stoppedBy;
};

// Runs draw on a curve sample area: the samples it draws up to its end or its error.
DrawnSamples samplesDrawnBy(const std::function<void(DrawingArea&)>& draw);

} // namespace platform
