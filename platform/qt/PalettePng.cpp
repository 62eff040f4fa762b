#include "platform/qt/PalettePng.h"

#include <QBuffer>

#include <algorithm>
#include <optional>

namespace platform {
namespace {

constexpr int PaletteSize = 256;
// QImage's quality 80 is zlib's level 1: a plot's few colours compress well at any level, and the
// higher levels take several times as long.
constexpr int FastestCompressionQuality = 80;

// The same pixels with one byte each, indexing a table of exactly the picture's colours; nothing
// once there are more colours than a palette holds.
std::optional<QImage> withPalette(const QImage& image) {
    QImage indexed(image.size(), QImage::Format_Indexed8);
    QList<QRgb> colours;
    // No pixel is 0, as each has its alpha set, so the first one looks its colour up.
    QRgb last = 0;
    int lastIndex = 0;
    const int width = image.width();
    for (int row = 0; row < image.height(); ++row) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(row));
        uchar* indices = indexed.scanLine(row);
        for (int column = 0; column < width; ++column) {
            const QRgb colour = pixels[column] | 0xFF000000U;
            if (colour != last) {
                lastIndex =
                    int(std::find(colours.cbegin(), colours.cend(), colour) - colours.cbegin());
                if (lastIndex == colours.size()) {
                    if (colours.size() == PaletteSize) {
                        return std::nullopt;
                    }
                    colours.append(colour);
                }
                last = colour;
            }
            indices[column] = uchar(lastIndex);
        }
    }
    indexed.setColorTable(colours);
    indexed.setDevicePixelRatio(image.devicePixelRatio());
    return indexed;
}

} // namespace

QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const auto indexed = image.format() == QImage::Format_RGB32 ? withPalette(image) : std::nullopt;
    if (!(indexed ? indexed->save(&buffer, "PNG", FastestCompressionQuality)
                  : image.save(&buffer, "PNG"))) {
        return {};
    }
    return bytes;
}

} // namespace platform
