#pragma once

#include "picture/Canvas.h"
#include "picture/PaletteCanvas.h"

#include <string>

namespace picture {

// The canvas's device pixels as a PNG file's bytes, through libpng at zlib's fastest level. A
// picture of at most 256 colours, as a plot is, is written with a palette of exactly its colours:
// a quarter of the bytes to filter and compress. Raises the out-of-memory error when libpng or
// zlib runs out of memory, and a plain error when libpng fails otherwise; std::bad_alloc passes
// from the encoder's own buffers.
std::string pngBytes(const Canvas& canvas);

// The same from a palette canvas, the same bytes for the same picture; the canvas must not have
// overflowed its palette.
std::string pngBytes(const PaletteCanvas& canvas);

} // namespace picture

// The PNG module's entries, which pngBytes reaches on its first use (see PictureModules.cpp).
extern "C" void plotgraphEncodeCanvasPng(const picture::Canvas& canvas, std::string& bytes);
extern "C" void plotgraphEncodePalettePng(const picture::PaletteCanvas& canvas, std::string& bytes);
