#pragma once

#include "picture/RecordedCall.h"
#include "platform/DrawingArea.h"

#include <vector>

namespace platform {

// A drawing area that draws nothing and keeps every call in order: what --calls lists. Every call
// succeeds.
class RecordingArea final : public DrawingArea {
  public:
    const std::vector<RecordedCall>& calls() const { return calls_; }

    Status Scale(Integer x1, Integer y1, Integer x2, Integer y2) override;
    Status PSet(Single x, Single y, std::optional<Colour> colour) override;
    Status Line(Single x1, Single y1, Single x2, Single y2) override;
    void Print(Integer value) override;

  private:
    std::vector<RecordedCall> calls_;
};

} // namespace platform
