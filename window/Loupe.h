#pragma once

#include "picture/DrawnClick.h"
#include "window/LoupeScene.h"

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRect>

#include <map>
#include <memory>
#include <optional>
#include <utility>

class QFrame;
class QKeyEvent;
class QPainter;

namespace window {

class DrawnClicks;
class PictureTrace;

// A magnified view of the picture beside the pointer or the trace point, drawn from what the last
// click drew rather than from its pixels: each point a dot at its exact place, the pixel grid
// faint under it, the axes where they fall and the trace point marked. It lies over the picture
// on the screen only. + and - change the magnification among 4×, 8× and 16×; Escape hides it.
class Loupe final : public QObject {
    Q_OBJECT

  public:
    // Watches the box's pointer and keys, the clicks drawn in it and the trace's steps.
    Loupe(QFrame& box, const DrawnClicks& clicks, PictureTrace& trace);

    // Shows the loupe where it is hidden, and hides it where it is shown. Drawing the last click
    // again for it may raise the out-of-memory error.
    void toggle();
    bool shown() const { return shown_; }
    // How many screen pixels a pixel of the picture takes in each direction.
    int magnification() const;
    // Where the loupe lies in the box, empty while it shows nothing.
    QRect rect() const { return rect_; }
    // The pixel of the picture, exactly, at the loupe's centre.
    QPointF centre() const { return centre_; }

    // Paints the loupe, where the painter's clip lets it.
    void paint(QPainter& painter) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void drawn(const std::shared_ptr<const picture::DrawnClick>& click);
    void makeScene();
    bool keyPressed(const QKeyEvent& key);
    void place();
    void zoom(int steps);
    const QImage& dotImage(const QColor& colour) const;
    const QImage& gridImage(const QColor& base, const QColor& grid, double ratio) const;

    QFrame& box_;
    PictureTrace& trace_;
    std::shared_ptr<const picture::DrawnClick> click_;
    bool shown_ = false;
    // An index into the magnifications, 8× by default.
    int zoomStep_ = 1;
    // What the last click drew, while the loupe is shown.
    std::optional<LoupeScene> scene_;
    // The picture's pixel under the pointer, while it is over the picture.
    std::optional<QPoint> pointer_;
    QRect rect_;
    QPointF centre_;
    // The dots drawn so far, by magnification and colour.
    mutable std::map<std::pair<int, QRgb>, QImage> dots_;
    // The square's ground and grid as last drawn, and what they were drawn for.
    struct Grid {
        int magnification = 0;
        QPointF fraction;
        QRgb base = 0, line = 0;
        double ratio = 0;
        QImage image;
    };
    mutable Grid grid_;
};

} // namespace window
