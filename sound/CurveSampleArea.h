#pragma once

#include "platform/DrawingArea.h"
#include "platform/RuntimeError.h"
#include "sound/CurveSound.h"

#include <functional>
#include <optional>
#include <vector>

namespace sound {

// A drawing area that draws nothing and keeps the points of the curve, in the order they were
// set: every point given a colour of its own. The axes' tick points take the foreground colour
// and are left out. Every call succeeds, so the plot meets only the errors of its own arithmetic.
class CurveSampleArea final : public platform::DrawingArea {
  public:
    const std::vector<picture::CurvePoint>& samples() const { return samples_; }

    platform::Status Scale(platform::Integer x1, platform::Integer y1, platform::Integer x2,
                           platform::Integer y2) override;
    platform::Status PSet(platform::Single x, platform::Single y,
                          std::optional<platform::Colour> colour) override;
    platform::Status Line(platform::Single x1, platform::Single y1, platform::Single x2,
                          platform::Single y2) override;
    void Print(platform::Integer value) override;

  private:
    std::vector<picture::CurvePoint> samples_;
};

// The points of the curve a drawing sets, and the error it stopped with, where it did.
struct DrawnSamples {
    std::vector<picture::CurvePoint> samples;
    std::optional<platform::RuntimeError> stoppedBy;
};

// Runs draw on a curve sample area: the samples it draws up to its end or its error.
DrawnSamples samplesDrawnBy(const std::function<void(platform::DrawingArea&)>& draw);

} // namespace sound
