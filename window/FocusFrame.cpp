/*
 * Fills the ring between a frame's outer rectangle and its contents by clipping to it, then
 * restores the painter's earlier clip.
 */
#include "window/FocusFrame.h"

#include <QFrame>
#include <QPainter>

namespace window {

QRegion focusFrameRegion(const QFrame& frame) {
    return QRegion(frame.rect()) - QRegion(frame.contentsRect());
}

void paintFocusFrame(QPainter& painter, const QFrame& frame) {
    painter.save();
    painter.setClipRegion(focusFrameRegion(frame));
    painter.fillRect(frame.rect(), frame.palette().color(QPalette::Highlight));
    painter.restore();
}

} // namespace window
