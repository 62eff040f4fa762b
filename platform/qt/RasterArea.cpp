#include "platform/qt/RasterArea.h"

#include "platform/RuntimeError.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

QRgb decodeColour(Colour colour) {
    // The colour is laid out 0x00BBGGRR.
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Keeps far-off coordinates in the range of an int; they are clipped like any other outside point.
int toPixelIndex(double pixel) {
    constexpr double limit = 1 << 20;
    return static_cast<int>(std::lround(std::clamp(pixel, -limit, limit)));
}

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
      logicalSize_(logicalSize), appearance_(appearance) {}

Status RasterArea::Scale(Integer x1, Integer y1, Integer x2, Integer y2) {
    if (image_.isNull()) {
        return StatusNoImage;
    }
    if (x1 == x2 || y1 == y2) {
        return StatusEmptyScale;
    }
    // The corners fall on the outermost pixels, so the edges of the scale stay visible.
    left_ = x1;
    top_ = y1;
    columnsPerUnit_ = (logicalSize_.width() - 1) / double(x2 - x1);
    rowsPerUnit_ = (logicalSize_.height() - 1) / double(y2 - y1);
    return StatusOk;
}

std::optional<QPoint> RasterArea::pixelAt(Single x, Single y) const {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return std::nullopt;
    }
    return QPoint(toPixelIndex((x - left_) * columnsPerUnit_),
                  toPixelIndex((y - top_) * rowsPerUnit_));
}

void RasterArea::setPixel(QPoint pixel, QRgb colour) {
    if (pixel.x() < 0 || pixel.y() < 0 || pixel.x() >= logicalSize_.width() ||
        pixel.y() >= logicalSize_.height()) {
        return;
    }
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
    const auto pixel = pixelAt(x, y);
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
    const auto from = pixelAt(x1, y1);
    const auto to = pixelAt(x2, y2);
    if (!from || !to) {
        return StatusBadCoordinate;
    }
    QPainter painter(&image_);
    // A square cap of one logical pixel covers both end pixels, as the points do.
    painter.setPen(QPen(appearance_.foreground, 1, Qt::SolidLine, Qt::SquareCap));
    const QPointF centre(0.5, 0.5);
    painter.drawLine(QPointF(*from) + centre, QPointF(*to) + centre);
    position_ = *to;
    return StatusOk;
}

void RasterArea::Print(Integer value) {
    if (image_.isNull()) {
        throw RuntimeError(ErrorNumber::DrawingCallFailed,
                           "Drawing call Print failed: the drawing area has no image");
    }
    QPainter painter(&image_);
    painter.setPen(appearance_.foreground);
    // Without antialiasing every pixel of a label is either ink or untouched, so that printing
    // the same label again over itself leaves the same picture.
    QFont font = appearance_.font;
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    // The text's top-left corner is the current position.
    painter.drawText(QRect(position_, logicalSize_), Qt::AlignLeft | Qt::AlignTop,
                     QString::number(value));
}

} // namespace platform
