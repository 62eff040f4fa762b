#pragma once

#include "platform/picture/Canvas.h"

#include <QFrame>

#include <memory>

namespace platform {

// A framed drawing area. Its picture lives in a canvas of its own and is painted from there, so
// that it survives being covered, exposed or resized.
class PictureBox final : public QFrame {
  public:
    PictureBox(QWidget* parent, const QRect& outerBox);
    ~PictureBox() override;

    DrawingArea& drawingArea() { return *canvas_; }
    // The picture's own pixels, to look at without copying them.
    const Canvas& canvas() const { return *canvas_; }
    // A copy of the picture as it stands, at the canvas's device pixel ratio.
    QImage image() const;
    // Repaints what was drawn since the last time, and nothing else.
    void showChanges();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::unique_ptr<Canvas> canvas_;
};

} // namespace platform
