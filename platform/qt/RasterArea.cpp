#include "platform/qt/RasterArea.h"

#include "platform/RuntimeError.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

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

// QImage::scanLine detaches on every call, which costs more than setting a point. The pointer is
// kept while the area holds the pixels alone; once someone has taken a copy of the image, the next
// write detaches again, so that the copy keeps the picture it was given.
inline QRgb* RasterArea::deviceRow(int row) {
    if (pixels_ == nullptr || !image_.isDetached()) {
        pixels_ = image_.bits();
    }
    return reinterpret_cast<QRgb*>(pixels_ + row * stride_);
}

// A painter may detach the image too, so the kept pointer is taken again after it.
template <typename Draw> void RasterArea::paint(Draw draw) {
    pixels_ = nullptr;
    QPainter painter(&image_);
    draw(painter);
}

RasterArea::RasterArea(QSize logicalSize, qreal devicePixelRatio, const Appearance& appearance)
    : image_(makeImage(logicalSize, devicePixelRatio, appearance.background)),
      hasImage_(!image_.isNull()), stride_(image_.bytesPerLine()), appearance_(appearance),
      bounds_(QPoint(0, 0), logicalSize), ratio_(image_.devicePixelRatio()),
      wholeRatio_(ratio_ == std::floor(ratio_)), coordinates_(logicalSize) {}

Status RasterArea::Scale(Integer x1, Integer y1, Integer x2, Integer y2) {
    if (!hasImage_) {
        return StatusNoImage;
    }
    // A plot starts here: its first write detaches through QImage, so the image's cache key
    // changes with every plot.
    pixels_ = nullptr;
    return coordinates_.scale(x1, y1, x2, y2) ? StatusOk : StatusEmptyScale;
}

inline void RasterArea::setPixel(QPoint pixel, QRgb colour) {
    // As QRect::contains, which is not inline and so costs more than the point itself.
    if (unsigned(pixel.x()) >= unsigned(bounds_.width()) ||
        unsigned(pixel.y()) >= unsigned(bounds_.height())) {
        return;
    }
    if (ratio_ == 1) {
        deviceRow(pixel.y())[pixel.x()] = colour;
        return;
    }
    fillLogical(QRect(pixel, QSize(1, 1)), colour);
}

// A logical pixel covers its share of device pixels, so that points stay crisp on HiDPI.
void RasterArea::fillLogical(QRect pixels, QRgb colour) {
    const int firstColumn = int(pixels.left() * ratio_);
    const int endColumn = int((pixels.right() + 1) * ratio_);
    const int endRow = int((pixels.bottom() + 1) * ratio_);
    for (int row = int(pixels.top() * ratio_); row < endRow; ++row) {
        QRgb* line = deviceRow(row);
        std::fill(line + firstColumn, line + endColumn, colour);
    }
}

Status RasterArea::PSet(Single x, Single y, std::optional<Colour> colour) {
    if (!hasImage_) {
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

// A line along one row or one column covers the whole logical pixels from end to end, as the
// painter's one-pixel line with square caps does at a whole ratio; other lines are the painter's.
bool RasterArea::fillStraightLine(QPoint from, QPoint to) {
    if (!wholeRatio_ || from == to || (from.x() != to.x() && from.y() != to.y()) ||
        appearance_.foreground.alpha() != 255) {
        return false;
    }
    // Not QRect::normalized(): it moves reversed corners in by a pixel.
    const QRect line(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                     QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
    const QRect covered = line & bounds_;
    if (!covered.isEmpty()) {
        fillLogical(covered, appearance_.foreground.rgb());
    }
    return true;
}

Status RasterArea::Line(Single x1, Single y1, Single x2, Single y2) {
    if (!hasImage_) {
        return StatusNoImage;
    }
    const auto from = coordinates_.pixelAt(x1, y1);
    const auto to = coordinates_.pixelAt(x2, y2);
    if (!from || !to) {
        return StatusBadCoordinate;
    }
    if (!fillStraightLine(*from, *to)) {
        paint(
            [&](QPainter& painter) { drawPixelLine(painter, *from, *to, appearance_.foreground); });
    }
    position_ = *to;
    return StatusOk;
}

const std::optional<std::vector<InkRun>>& RasterArea::inkOf(Integer value) {
    auto kept = labels_.find(value);
    if (kept == labels_.end()) {
        if (labels_.size() >= MaxKeptLabels) {
            labels_.clear();
        }
        kept = labels_.emplace(value, labelInk(value, appearance_, ratio_)).first;
    }
    return kept->second;
}

void RasterArea::setInk(const std::vector<InkRun>& ink, QPoint topLeft) {
    const QPoint origin = topLeft * int(ratio_);
    const QRgb colour = appearance_.foreground.rgb();
    for (const InkRun& run : ink) {
        const int row = origin.y() + run.row;
        const int first = std::max(origin.x() + run.firstColumn, 0);
        const int end = std::min(origin.x() + run.endColumn, image_.width());
        if (row >= 0 && row < image_.height() && first < end) {
            QRgb* line = deviceRow(row);
            std::fill(line + first, line + end, colour);
        }
    }
}

void RasterArea::Print(Integer value) {
    if (!hasImage_) {
        throw RuntimeError(ErrorNumber::DrawingCallFailed,
                           "Drawing call Print failed: the drawing area has no image");
    }
    if (const auto& ink = inkOf(value)) {
        setInk(*ink, position_);
        return;
    }
    paint([&](QPainter& painter) { drawLabel(painter, position_, value, appearance_); });
}

} // namespace platform
