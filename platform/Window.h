#pragma once

#include "platform/DrawingArea.h"

#include <string_view>

namespace platform {

// A window as its event handlers see it: it lends out the drawing areas of its picture boxes.
class Window {
  public:
    // Out of line (Interfaces.cpp), so that the type's information is in the core only.
    virtual ~Window();

    // The drawing area of the picture box with that name; the window keeps owning it.
    virtual DrawingArea& drawingArea(std::string_view pictureBoxName) = 0;
};

} // namespace platform
