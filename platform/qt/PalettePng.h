#pragma once

#include <QByteArray>
#include <QImage>

namespace platform {

// The image as PNG bytes. A picture of at most 256 colours, as a plot is, is written with a palette
// of exactly its colours: the same pixels in a fraction of the time, as libpng filters and
// compresses a quarter of the bytes. Empty when the image cannot be encoded.
QByteArray pngBytes(const QImage& image);

} // namespace platform
