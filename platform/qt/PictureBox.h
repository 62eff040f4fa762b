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

// The colours and font a drawing area takes from its widget: the palette's Base behind, Text in
// front, so that the picture follows the desktop's light or dark theme.
RasterArea::Appearance appearanceOf(const QWidget& widget);

} // namespace platform
