#pragma once

#include "picture/RecordedCall.h"
#include "platform/DrawingArea.h"

#include <vector>

namespace picture {

// A drawing area that draws nothing and keeps every call in order: what --calls lists. Every call
// succeeds.
class RecordingArea final : public platform::DrawingArea {
  public:
    const std::vector<RecordedCall>& calls() const { return calls_; }

    platform::Status Scale(platform::Integer x1, platform::Integer y1, platform::Integer x2,
                           platform::Integer y2) override;
    platform::Status PSet(platform::Single x, platform::Single y,
                          std::optional<platform::Colour> colour) override;
    platform::Status Line(platform::Single x1, platform::Single y1, platform::Single x2,
                          platform::Single y2) override;
    void Print(platform::Integer value) override;

  private:
    std::vector<RecordedCall> calls_;
};

} // namespace picture
