#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QStringList>

class QFontMetrics;
class QPainter;
class QPalette;

namespace window {

// What the trace lays over a picture on the screen: a thin crosshair on a sample's point and a
// readout beside it. Never part of the picture: it is painted over it, and a move repaints only
// the rectangles it covered and covers.
class TraceOverlay {
  public:
    // The crosshair on marked, the readout's lines beside anchor (the pointer, or the sample), in
    // the widget's logical pixels; both kept inside the picture's rectangle.
    TraceOverlay(QPoint marked, QPoint anchor, QStringList lines, const QRect& picture,
                 const QFontMetrics& metrics);

    // The rectangles the overlay paints, inside the picture.
    QRegion region() const;
    // Paints the crosshair in the palette's highlight colour and the readout as a tooltip.
    void paint(QPainter& painter, const QPalette& palette) const;

    // Where the crosshair and the readout lie, in the widget's logical pixels.
    QRect crosshair() const { return crosshair_; }
    QRect readout() const { return readout_; }
    // The readout's lines: the sample, then the pointer's coordinates where the pointer led.
    const QStringList& lines() const { return lines_; }

  private:
    QRect picture_;
    QPoint marked_;
    QRect crosshair_;
    QRect readout_;
    QStringList lines_;
    int lineSpacing_;
};

} // namespace window
