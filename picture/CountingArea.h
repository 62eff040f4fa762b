#pragma once

#include "platform/DrawingArea.h"

namespace platform {

// Passes every drawing call on to another drawing area and counts the points that it set in a
// colour of their own: the samples of a curve that a click drew (see CurveTrace).
class CountingArea final : public DrawingArea {
  public:
    explicit CountingArea(DrawingArea& drawn) : drawn_(drawn) {}

    // The points set in a colour of their own since the last call.
    int takeColouredPoints() {
        const int counted = colouredPoints_;
        colouredPoints_ = 0;
        return counted;
    }

    Status Scale(Integer x1, Integer y1, Integer x2, Integer y2) override {
        return drawn_.Scale(x1, y1, x2, y2);
    }
    Status PSet(Single x, Single y, std::optional<Colour> colour) override {
        const Status status = drawn_.PSet(x, y, colour);
        colouredPoints_ += int(colour.has_value() && !isFailure(status));
        return status;
    }
    Status Line(Single x1, Single y1, Single x2, Single y2) override {
        return drawn_.Line(x1, y1, x2, y2);
    }
    void Print(Integer value) override { drawn_.Print(value); }

  private:
    DrawingArea& drawn_;
    int colouredPoints_ = 0;
};

} // namespace platform
