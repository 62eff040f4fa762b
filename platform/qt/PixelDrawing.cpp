#include "platform/qt/PixelDrawing.h"

#include <QPainter>

namespace platform {

void drawPixelLine(QPainter& painter, QPoint from, QPoint to, const QColor& colour) {
    painter.setPen(QPen(colour, 1, Qt::SolidLine, Qt::SquareCap));
    const QPointF centre(0.5, 0.5);
    painter.drawLine(QPointF(from) + centre, QPointF(to) + centre);
}

void drawLabel(QPainter& painter, QPoint topLeft, Integer value, const Appearance& appearance) {
    QFont font = appearance.font;
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(appearance.foreground);
    painter.drawText(QRect(topLeft, QSize(1000, 1000)), Qt::AlignLeft | Qt::AlignTop,
                     QString::number(value));
}

} // namespace platform
