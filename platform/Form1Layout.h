#pragma once

#include "platform/ProjectDescription.h"

// What the headless paths need of Form1: the curve's formula as its texts write it, and its
// drawing area's size. No toolkit, no icon; the window's whole description is in window/Form1.h.

namespace platform {

// The curve as the usage and PicGraph's description write it, in every language.
inline constexpr const char* CurveFormula = "y = 3 cos\u00B2(x\u00B2 + 5) / (x + 10)^(3/5)";

// PicGraph's outer box on Form1, as the stored layout gives it.
inline constexpr TwipRect PicGraphBox = {120, 120, 10575, 7575};

// The size of PicGraph's drawing area in logical pixels, as Form1 lays it out.
inline constexpr PixelSize picGraphSize() {
    return drawingAreaSize(PicGraphBox);
}

} // namespace platform
