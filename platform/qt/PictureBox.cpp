#include "platform/qt/PictureBox.h"

#include <QPainter>

namespace platform {
namespace {

constexpr int borderWidth = 2;

QSize innerSize(const QRect& outerBox) {
    return outerBox.size() - QSize(2 * borderWidth, 2 * borderWidth);
}

} // namespace

RasterArea::Appearance appearanceOf(const QWidget& widget) {
    return {widget.palette().color(QPalette::Base), widget.palette().color(QPalette::Text),
            widget.font()};
}

PictureBox::PictureBox(QWidget* parent, const QRect& outerBox)
    : QFrame(parent),
      area_(innerSize(outerBox), parent->devicePixelRatioF(), appearanceOf(*parent)) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(borderWidth);
    setGeometry(outerBox);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), area_.image());
}

} // namespace platform
