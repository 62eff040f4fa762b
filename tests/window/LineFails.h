#pragma once

#include "platform/DrawingArea.h"

#include <optional>

// Passes every call on to an area but fails each Line with status -4: a plot that stops at its
// first Line, after the curve and before the axes.
class LineFails final : public platform::DrawingArea {
  public:
    explicit LineFails(platform::DrawingArea& area) : area_(area) {}
    platform::Status Scale(platform::Integer x1, platform::Integer y1, platform::Integer x2,
                           platform::Integer y2) override {
        return area_.Scale(x1, y1, x2, y2);
    }
    platform::Status PSet(platform::Single x, platform::Single y,
                          std::optional<platform::Colour> colour) override {
        return area_.PSet(x, y, colour);
    }
    platform::Status Line(platform::Single, platform::Single, platform::Single,
                          platform::Single) override {
        return -4;
    }
    void Print(platform::Integer value) override { area_.Print(value); }

  private:
    platform::DrawingArea& area_;
};
