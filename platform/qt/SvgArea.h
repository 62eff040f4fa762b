#pragma once

#include "platform/DrawingArea.h"
#include "platform/qt/Appearance.h"
#include "platform/qt/UserCoordinates.h"

class QPainter;

namespace platform {

// A drawing area that paints vector shapes and text through a painter, for an SVG picture: a
// point is a one-pixel square, in the same user coordinates as on the screen.
class SvgArea final : public DrawingArea {
  public:
    // The painter must be active on a device of that size; the area is filled with the background.
    SvgArea(QPainter& painter, QSize logicalSize, const Appearance& appearance);

    Status Scale(Integer x1, Integer y1, Integer x2, Integer y2) override;
    Status PSet(Single x, Single y, std::optional<Colour> colour) override;
    Status Line(Single x1, Single y1, Single x2, Single y2) override;
    void Print(Integer value) override;

  private:
    QPainter& painter_;
    Appearance appearance_;
    UserCoordinates coordinates_;
    QPoint position_;
};

} // namespace platform
