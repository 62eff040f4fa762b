#pragma once

#include "platform/DrawingArea.h"
#include "platform/qt/Appearance.h"

#include <QSize>
#include <QString>

#include <functional>
#include <optional>

namespace platform {

enum class PictureFormat { Png, Svg };

// The format a file name asks for by its ending, .png or .svg in any case.
std::optional<PictureFormat> pictureFormatFor(const QString& path);

// Draws a picture of the area's size with draw and writes it to path, whole or not at all: an
// existing file is replaced only once the new picture is complete, and is never replaced when it
// is not a regular file. Raises the file error, or whatever draw raises, with nothing written.
void writePicture(const QString& path, PictureFormat format, QSize area,
                  const Appearance& appearance, const std::function<void(DrawingArea&)>& draw);

} // namespace platform
