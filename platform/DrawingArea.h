#pragma once

#include "platform/Types.h"

#include <optional>

namespace platform {

// The four operations a plot makes on a drawing area. Coordinates are user units once Scale has
// been called; Scale, PSet and Line report a status, Print raises its own errors.
class DrawingArea {
  public:
    // Out of line (Interfaces.cpp), so that the type's information is in the core only.
    virtual ~DrawingArea();

    // Maps user coordinates so that (x1, y1) is the upper-left and (x2, y2) the lower-right corner.
    virtual Status Scale(Integer x1, Integer y1, Integer x2, Integer y2) = 0;
    // Sets one point in the colour, or the foreground colour when none is given, and moves the
    // current drawing position there.
    virtual Status PSet(Single x, Single y, std::optional<Colour> colour) = 0;
    // Draws a straight line in the foreground colour.
    virtual Status Line(Single x1, Single y1, Single x2, Single y2) = 0;
    // Writes the number's text starting at the current drawing position.
    virtual void Print(Integer value) = 0;
};

} // namespace platform
