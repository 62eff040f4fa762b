#include "platform/qt/PictureBox.h"

#include "platform/ProjectDescription.h"
#include "platform/qt/CanvasImage.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace platform {
namespace {

// The palette's Base behind and Text in front, the colours of a page of text, so that the
// picture follows the desktop's light or dark theme.
CanvasColours coloursOf(const QPalette& palette) {
    return {palette.color(QPalette::Base).rgb(), palette.color(QPalette::Text).rgb()};
}

PixelSize drawingAreaSize(QSize outerBox) {
    return {std::max(outerBox.width() - 2 * PictureBoxBorder, 0),
            std::max(outerBox.height() - 2 * PictureBoxBorder, 0)};
}

} // namespace

PictureBox::PictureBox(QWidget* parent, const QRect& outerBox)
    : QFrame(parent),
      canvas_(std::make_unique<Canvas>(drawingAreaSize(outerBox.size()),
                                       parent->devicePixelRatioF(), coloursOf(parent->palette()))) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(PictureBoxBorder);
    setGeometry(outerBox);
}

PictureBox::~PictureBox() = default;

QImage PictureBox::image() const {
    return imageOf(*canvas_).copy();
}

void PictureBox::showChanges() {
    const PixelRect changed = canvas_->takeChangedDeviceRect();
    if (changed.isEmpty()) {
        return;
    }
    // Device pixels to the logical pixels that hold them, rounded outwards.
    const double ratio = canvas_->devicePixelRatio();
    const QPoint topLeft(int(std::floor(changed.left / ratio)),
                         int(std::floor(changed.top / ratio)));
    const QPoint end(int(std::ceil(changed.right / ratio)), int(std::ceil(changed.bottom / ratio)));
    update(QRect(topLeft, end - QPoint(1, 1)).translated(contentsRect().topLeft()));
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    const QImage image = imageOf(*canvas_);
    if (image.isNull()) {
        return;
    }
    // Only the exposed part of the picture is copied to the screen.
    const QRect area = contentsRect();
    const QRect exposed = event->rect() & area;
    if (exposed.isEmpty()) {
        return;
    }
    const double ratio = canvas_->devicePixelRatio();
    const QRectF source(QPointF(exposed.topLeft() - area.topLeft()) * ratio,
                        QSizeF(exposed.size()) * ratio);
    QPainter painter(this);
    painter.drawImage(QRectF(exposed), image, source);
}

} // namespace platform
