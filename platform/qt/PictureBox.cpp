#include "platform/qt/PictureBox.h"

#include "platform/qt/PictureBoxGeometry.h"

#include <QPainter>

namespace platform {

PictureBox::PictureBox(QWidget* parent, const QRect& outerBox)
    : QFrame(parent), area_(drawingAreaSize(outerBox.size()), parent->devicePixelRatioF(),
                            appearanceFrom(parent->palette(), parent->font())) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(PictureBoxBorder);
    setGeometry(outerBox);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), area_.image());
}

} // namespace platform
