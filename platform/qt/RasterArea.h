#pragma once

#include "platform/DrawingArea.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>

namespace platform {

// A drawing area that draws into an image of its own, so that the picture can be painted again
// whenever it is exposed. The image has the area's size in logical pixels times the device pixel
// ratio; a point covers one logical pixel.
class RasterArea final : public DrawingArea {
  public:
    struct Appearance {
        QColor background;
        QColor foreground;
        QFont font;
    };

    // A status of a call on an area whose image could not be made.
    static constexpr Status StatusNoImage = -1;
    // A status of a Scale whose corners span no width or height.
    static constexpr Status StatusEmptyScale = -2;
    // A status of a call given a coordinate that is not a finite number.
    static constexpr Status StatusBadCoordinate = -3;

    RasterArea(QSize logicalSize, qreal devicePixelRatio, const Appearance& appearance);

    const QImage& image() const { return image_; }

    Status Scale(Integer x1, Integer y1, Integer x2, Integer y2) override;
    Status PSet(Single x, Single y, std::optional<Colour> colour) override;
    Status Line(Single x1, Single y1, Single x2, Single y2) override;
    void Print(Integer value) override;

  private:
    // The logical pixel that user coordinates fall on, or nothing for a coordinate that is not a
    // finite number.
    std::optional<QPoint> pixelAt(Single x, Single y) const;
    void setPixel(QPoint pixel, QRgb colour);

    QImage image_;
    QSize logicalSize_;
    Appearance appearance_;
    QPoint position_;
    // User coordinates of the upper-left pixel and the pixels per user unit; until Scale is
    // called a user unit is one logical pixel.
    double left_ = 0;
    double top_ = 0;
    double columnsPerUnit_ = 1;
    double rowsPerUnit_ = 1;
};

} // namespace platform
