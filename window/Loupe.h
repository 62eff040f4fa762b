#pragma once

#include "picture/Canvas.h"
#include "platform/ProjectDescription.h"
#include "window/LoupeScene.h"

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRect>

#include <functional>
#include <map>
#include <optional>
#include <utility>

class QFrame;
class QKeyEvent;
class QPainter;

namespace window {

class PictureTrace;

// A magnified view of the picture beside the pointer or the trace point, drawn from what the last
// click drew rather than from its pixels: each point a dot at its exact place, the pixel grid
// faint under it, the axes where they fall and the trace point marked. It lies over the picture
// on the screen only. + and - change the magnification among 4×, 8× and 16×; Escape hides it.
class Loupe final : public QObject {
    Q_OBJECT

  public:
    // Watches the box's pointer and keys, and the trace's steps.
    // The canvas the box shows now.
    using ShownCanvas = std::function<const picture::Canvas&()>;

    Loupe(QFrame& box, ShownCanvas canvas, PictureTrace& trace);

    // The box's last click drew this many samples; replay draws it again.
    void drawn(platform::ClickHandler replay, int samples);
    // Shows the loupe where it is hidden, and hides it where it is shown.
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
    bool keyPressed(const QKeyEvent& key);
    void place();
    void zoom(int steps);
    const QImage& dotImage(const QColor& colour) const;

    QFrame& box_;
    ShownCanvas canvas_;
    PictureTrace& trace_;
    platform::ClickHandler replay_;
    int samples_ = 0;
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
};

} // namespace window
