#include "platform/qt/RasterArea.h"

#include "platform/RuntimeError.h"
#include "platform/qt/PixelDrawing.h"

#include <QPainter>

#include <algorithm>

namespace platform {
namespace {

QImage makeImage(QSize logicalSize, qreal devicePixelRatio, QColor background) {
    QImage image(logicalSize * devicePixelRatio, QImage::Format_RGB32);
    if (!image.isNull()) {
        image.setDevicePixelRatio(devicePixelRatio);
        image.fill(background);
    }
    return image;
}

} // namespace

RasterArea::RasterArea(QSize logicalSize, qreal devicePixelRatio, const Appearance& appearance)
    : image_(makeImage(logicalSize, devicePixelRatio, appearance.background)),
      appearance_(appearance), coordinates_(logicalSize) {}

Status RasterArea::Scale(Integer x1, Integer y1, Integer x2, Integer y2) {
    if (image_.isNull()) {
        return StatusNoImage;
    }
    return coordinates_.scale(x1, y1, x2, y2) ? StatusOk : StatusEmptyScale;
}

void RasterArea::setPixel(QPoint pixel, QRgb colour) {
    if (!coordinates_.contains(pixel)) {
        return;
    }
    // A logical pixel covers its share of device pixels, so that points stay crisp on HiDPI.
    const qreal ratio = image_.devicePixelRatio();
    const int firstColumn = int(pixel.x() * ratio);
    const int endColumn = int((pixel.x() + 1) * ratio);
    const int endRow = int((pixel.y() + 1) * ratio);
    for (int row = int(pixel.y() * ratio); row < endRow; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(row));
        std::fill(line + firstColumn, line + endColumn, colour);
    }
}

Status RasterArea::PSet(Single x, Single y, std::optional<Colour> colour) {
    if (image_.isNull()) {
        return StatusNoImage;
    }
    const auto pixel = coordinates_.pixelAt(x, y);
    if (!pixel) {
        return StatusBadCoordinate;
    }
    setPixel(*pixel, colour ? decodeColour(*colour) : appearance_.foreground.rgb());
    position_ = *pixel;
    return StatusOk;
}

Status RasterArea::Line(Single x1, Single y1, Single x2, Single y2) {
    if (image_.isNull()) {
        return StatusNoImage;
    }
    const auto from = coordinates_.pixelAt(x1, y1);
    const auto to = coordinates_.pixelAt(x2, y2);
    if (!from || !to) {
        return StatusBadCoordinate;
    }
    QPainter painter(&image_);
    drawPixelLine(painter, *from, *to, appearance_.foreground);
    position_ = *to;
    return StatusOk;
}

void RasterArea::Print(Integer value) {
    if (image_.isNull()) {
        throw RuntimeError(ErrorNumber::DrawingCallFailed,
                           "Drawing call Print failed: the drawing area has no image");
    }
    QPainter painter(&image_);
    drawLabel(painter, position_, value, appearance_);
}

} // namespace platform
