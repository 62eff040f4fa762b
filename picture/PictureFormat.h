#pragma once

#include "picture/Canvas.h"
#include "platform/DrawingArea.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace picture {

enum class PictureFormat { Png, Svg, Pdf };

// The format a file name asks for by its ending, .png, .svg or .pdf in any case.
std::optional<PictureFormat> pictureFormatFor(std::string_view path);

// The bytes of the picture's file in that format, drawn at that size at ratio 1 with draw: a PNG
// in a palette where its colours fit one. Raises whatever draw raises.
std::string pictureBytes(PictureFormat format, platform::PixelSize size, CanvasColours colours,
                         const std::function<void(platform::DrawingArea&)>& draw);

// Draws a picture of that size at ratio 1 with draw and writes it to path, whole or not at all:
// the picture is made in memory first, and the file appears or replaces an existing regular file
// only once the new one is complete on disk; anything else in the way is left as it is. Raises
// the file error or whatever draw raises, with nothing written; std::bad_alloc passes when memory
// runs out, also with nothing written.
void writePicture(const std::string& path, PictureFormat format, platform::PixelSize size,
                  CanvasColours colours, const std::function<void(platform::DrawingArea&)>& draw);

} // namespace picture
