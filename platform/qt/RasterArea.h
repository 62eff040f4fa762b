#pragma once

#include "platform/DrawingArea.h"
#include "platform/qt/Appearance.h"
#include "platform/qt/UserCoordinates.h"

#include <QImage>
#include <QPoint>

namespace platform {

// A drawing area that draws into an image of its own, so that the picture can be painted again
// whenever it is exposed. The image has the area's size in logical pixels times the device pixel
// ratio; a point covers one logical pixel.
class RasterArea final : public DrawingArea {
  public:
    RasterArea(QSize logicalSize, qreal devicePixelRatio, const Appearance& appearance);

    const QImage& image() const { return image_; }

    Status Scale(Integer x1, Integer y1, Integer x2, Integer y2) override;
    Status PSet(Single x, Single y, std::optional<Colour> colour) override;
    Status Line(Single x1, Single y1, Single x2, Single y2) override;
    void Print(Integer value) override;

  private:
    void setPixel(QPoint pixel, QRgb colour);

    QImage image_;
    Appearance appearance_;
    QPoint position_;
    UserCoordinates coordinates_;
};

} // namespace platform
