#pragma once

#include <QRegion>

class QFrame;
class QPainter;

namespace window {

// The frame's border, outside its contents: where a frame that takes the focus shows it, so that
// the picture inside stays as it is.
QRegion focusFrameRegion(const QFrame& frame);

// Paints the border in the palette's highlight colour, the sign of the focus.
void paintFocusFrame(QPainter& painter, const QFrame& frame);

} // namespace window
