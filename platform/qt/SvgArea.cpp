/*
 * Turns drawing calls into painter operations, with user coordinates mapped to logical pixels
 * first. PSet and Line leave the position at their last pixel, and Print puts its label's top-left
 * corner there without moving it. A call that returns StatusBadCoordinate draws nothing and keeps
 * the old position.
 */
#include "platform/qt/SvgArea.h"

#include "platform/qt/PixelDrawing.h"

#include <QPainter>

namespace platform {

SvgArea::SvgArea(QPainter& painter, QSize logicalSize, const Appearance& appearance)
    : painter_(painter), appearance_(appearance), coordinates_(logicalSize) {
    painter_.fillRect(QRect(QPoint(0, 0), logicalSize), appearance_.background);
}

Status SvgArea::Scale(Integer x1, Integer y1, Integer x2, Integer y2) {
    return coordinates_.scale(x1, y1, x2, y2) ? StatusOk : StatusEmptyScale;
}

Status SvgArea::PSet(Single x, Single y, std::optional<Colour> colour) {
    const auto pixel = coordinates_.pixelAt(x, y);
    if (!pixel) {
        return StatusBadCoordinate;
    }
    // A pixel outside the area paints nothing, yet it still becomes the position and the call
    // returns StatusOk.
    if (coordinates_.contains(*pixel)) {
        const QColor ink = colour ? QColor(decodeColour(*colour)) : appearance_.foreground;
        painter_.fillRect(QRect(*pixel, QSize(1, 1)), ink);
    }
    position_ = *pixel;
    return StatusOk;
}

Status SvgArea::Line(Single x1, Single y1, Single x2, Single y2) {
    const auto from = coordinates_.pixelAt(x1, y1);
    const auto to = coordinates_.pixelAt(x2, y2);
    if (!from || !to) {
        return StatusBadCoordinate;
    }
    drawPixelLine(painter_, *from, *to, appearance_.foreground);
    position_ = *to;
    return StatusOk;
}

void SvgArea::Print(Integer value) {
    drawLabel(painter_, position_, value, appearance_);
}

} // namespace platform
