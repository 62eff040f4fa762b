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

// Draws a picture of the area's size with draw and writes it to path, whole or not at all: the
// picture is made in memory first, and an existing file is replaced only once the new one is
// complete on disk; it is never replaced when it is not a regular file. Raises the file error, or
// whatever draw raises, with nothing written.
void writePicture(const QString& path, PictureFormat format, QSize area,
                  const Appearance& appearance, const std::function<void(DrawingArea&)>& draw);

// Text as a message quotes it: whole, unless it is longer than any path the system accepts, when
// only its start and its end are kept, so that the message stays one line a person can read.
QString abridged(const QString& text);

} // namespace platform
