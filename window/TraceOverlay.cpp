/*
 * Lays out a crosshair and a text readout once, in the constructor, and paints them from the
 * stored geometry. Both rectangles are cut to the picture there, so region() can tell what to
 * repaint without painting. paint() must stay within that region, or a move would leave marks
 * behind.
 */
#include "window/TraceOverlay.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace window {
namespace {

// Each arm of the crosshair, and the gap that leaves the sample's own point to be seen.
constexpr int ArmLength = 9;
constexpr int Gap = 2;
// How far the readout keeps from its anchor, and its text from its edge.
constexpr int ReadoutOffset = 14;
constexpr int Padding = 3;

// Beside the anchor, below and to the right where it fits, otherwise on the other side; then held
// inside the picture.
QRect besideAnchor(QPoint anchor, QSize size, const QRect& picture) {
    // In a picture 100 wide from 0, with the anchor at x 80 and a readout 30 wide, 94 + 30 passes
    // 100, so the left edge becomes 80 - 14 - 30 = 36.
    QPoint topLeft = anchor + QPoint(ReadoutOffset, ReadoutOffset);
    if (topLeft.x() + size.width() > picture.right() + 1) {
        topLeft.rx() = anchor.x() - ReadoutOffset - size.width();
    }
    if (topLeft.y() + size.height() > picture.bottom() + 1) {
        topLeft.ry() = anchor.y() - ReadoutOffset - size.height();
    }
    // The inner max keeps the upper bound from falling below the lower, which std::clamp forbids,
    // when the readout is wider than the picture.
    topLeft.rx() = std::clamp(topLeft.x(), picture.left(),
                              std::max(picture.left(), picture.right() + 1 - size.width()));
    topLeft.ry() = std::clamp(topLeft.y(), picture.top(),
                              std::max(picture.top(), picture.bottom() + 1 - size.height()));
    return QRect(topLeft, size);
}

} // namespace

TraceOverlay::TraceOverlay(QPoint marked, QPoint anchor, QStringList lines, const QRect& picture,
                           const QFontMetrics& metrics)
    : picture_(picture), marked_(marked),
      crosshair_(QRect(marked - QPoint(ArmLength, ArmLength),
                       QSize(2 * ArmLength + 1, 2 * ArmLength + 1)) &
                 picture),
      lines_(std::move(lines)), lineSpacing_(metrics.lineSpacing()) {
    int width = 0;
    // Reads lines_, as the parameter has been moved from.
    for (const QString& line : lines_) {
        width = std::max(width, metrics.horizontalAdvance(line));
    }
    const QSize size(width + 2 * Padding, int(lines_.size()) * lineSpacing_ + 2 * Padding);
    readout_ = besideAnchor(anchor, size, picture_) & picture_;
}

QRegion TraceOverlay::region() const {
    return QRegion(crosshair_) | QRegion(readout_);
}

void TraceOverlay::paint(QPainter& painter, const QPalette& palette) const {
    painter.save();
    // The arms are drawn uncut from marked_; this clip holds them to the picture.
    painter.setClipRect(picture_, Qt::IntersectClip);
    const QColor mark = palette.color(QPalette::Highlight);
    const int x = marked_.x();
    const int y = marked_.y();
    // Each arm is 9 - 2 = 7 pixels long, this one from x - 9 to x - 3.
    painter.fillRect(QRect(x - ArmLength, y, ArmLength - Gap, 1), mark);
    painter.fillRect(QRect(x + Gap + 1, y, ArmLength - Gap, 1), mark);
    painter.fillRect(QRect(x, y - ArmLength, 1, ArmLength - Gap), mark);
    painter.fillRect(QRect(x, y + Gap + 1, 1, ArmLength - Gap), mark);

    painter.fillRect(readout_, palette.color(QPalette::ToolTipBase));
    painter.setPen(palette.color(QPalette::ToolTipText));
    // A one-pixel outline reaches one pixel past its rectangle, so it is shrunk to stay within
    // readout_.
    painter.drawRect(readout_.adjusted(0, 0, -1, -1));
    const QRect text = readout_.adjusted(Padding, Padding, -Padding, -Padding);
    for (qsizetype line = 0; line < lines_.size(); ++line) {
        painter.drawText(
            QRect(text.left(), text.top() + int(line) * lineSpacing_, text.width(), lineSpacing_),
            Qt::AlignLeft | Qt::AlignVCenter, lines_[line]);
    }
    painter.restore();
}

} // namespace window
