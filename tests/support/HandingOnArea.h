#pragma once

#include "platform/DrawingArea.h"

#include <optional>

// A drawing area that hands every call on to another: the base of the tests' areas that change
// one kind of call and leave the others as they are.
class HandingOnArea : public platform::DrawingArea {
  public:
    explicit HandingOnArea(platform::DrawingArea& area) : area_(area) {}

    platform::Status Scale(platform::Integer x1, platform::Integer y1, platform::Integer x2,
                           platform::Integer y2) override {
        return area_.Scale(x1, y1, x2, y2);
    }
    platform::Status PSet(platform::Single x, platform::Single y,
                          std::optional<platform::Colour> colour) override {
        return area_.PSet(x, y, colour);
    }
    platform::Status Line(platform::Single x1, platform::Single y1, platform::Single x2,
                          platform::Single y2) override {
        return area_.Line(x1, y1, x2, y2);
    }
    void Print(platform::Integer value) override { area_.Print(value); }

  private:
    platform::DrawingArea& area_;
};
