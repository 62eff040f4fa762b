#pragma once

#include "platform/DrawingArea.h"

namespace picture {

// Passes every drawing call on to another drawing area and counts the points that it set in a
// colour of their own: the samples of a curve that a click drew (see CurveTrace).
class CountingArea final : public platform::DrawingArea {
  public:
    explicit CountingArea(platform::DrawingArea& drawn) : drawn_(drawn) {}

    // The points set in a colour of their own since the last call.
    int takeColouredPoints() {
        const int counted = colouredPoints_;
        colouredPoints_ = 0;
        return counted;
    }

    platform::Status Scale(platform::Integer x1, platform::Integer y1, platform::Integer x2,
                           platform::Integer y2) override {
        return drawn_.Scale(x1, y1, x2, y2);
    }
    platform::Status PSet(platform::Single x, platform::Single y,
                          std::optional<platform::Colour> colour) override {
        const platform::Status status = drawn_.PSet(x, y, colour);
        colouredPoints_ += int(colour.has_value() && !platform::isFailure(status));
        return status;
    }
    platform::Status Line(platform::Single x1, platform::Single y1, platform::Single x2,
                          platform::Single y2) override {
        return drawn_.Line(x1, y1, x2, y2);
    }
    void Print(platform::Integer value) override { drawn_.Print(value); }

  private:
    platform::DrawingArea& drawn_;
    int colouredPoints_ = 0;
};

} // namespace picture
