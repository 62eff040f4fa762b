#pragma once

#include "platform/qt/RasterArea.h"

#include <QFrame>

namespace platform {

// A framed drawing area. Its picture lives in an image of its own and is painted from there, so
// that it survives being covered, exposed or resized.
class PictureBox final : public QFrame {
  public:
    PictureBox(QWidget* parent, const QRect& outerBox);

    DrawingArea& drawingArea() { return area_; }
    const QImage& image() const { return area_.image(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    RasterArea area_;
};

} // namespace platform
