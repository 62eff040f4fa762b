#pragma once

#include "platform/ProjectDescription.h"

// What the headless paths and the web page need of Form1: the curve's formula as its texts write
// it, and where its drawing area and its button lie. No toolkit, no icon; the window's whole
// description is in window/Form1.h.

namespace platform {

// The curve as the usage and PicGraph's description write it, in every language.
inline constexpr const char* CurveFormula = "y = 3 cos\u00B2(x\u00B2 + 5) / (x + 10)^(3/5)";

// Form1's inner area, where its controls lie, as the stored layout gives it.
inline constexpr TwipRect Form1InnerArea = {60, 345, 10815, 8970};

// The ends of PicGraph's axes, as its picture's scale has them and X and Y say them.
inline constexpr Single PicGraphAxisFrom = -9;
inline constexpr Single PicGraphAxisTo = 9;

// PicGraph's outer box on Form1, as the stored layout gives it.
inline constexpr TwipRect PicGraphBox = {120, 120, 10575, 7575};

// Command1's box on Form1, as the stored layout gives it, and its caption, "График".
inline constexpr TwipRect Command1Box = {4320, 8040, 2535, 375};
inline constexpr const char* Command1Caption = "\xD0\x93\xD1\x80\xD0\xB0\xD1\x84\xD0\xB8\xD0\xBA";

// The size of PicGraph's drawing area in logical pixels, as Form1 lays it out.
inline constexpr PixelSize picGraphSize() {
    return drawingAreaSize(PicGraphBox);
}

} // namespace platform
