#pragma once

#include "platform/DrawingArea.h"
#include "platform/qt/Appearance.h"
#include "platform/qt/PixelDrawing.h"
#include "platform/qt/UserCoordinates.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <map>
#include <optional>
#include <vector>

namespace platform {

// A drawing area that draws into an image of its own, so that the picture can be painted again
// whenever it is exposed. The image has the area's size in logical pixels times the device pixel
// ratio; a point covers one logical pixel.
//
// A click draws thousands of points and a few dozen labels, so the area sets pixels itself where
// that gives the picture a painter would: points, straight lines along a row or a column, and
// labels from the ink each printed value left the first time.
class RasterArea final : public DrawingArea {
  public:
    RasterArea(QSize logicalSize, qreal devicePixelRatio, const Appearance& appearance);

    const QImage& image() const { return image_; }

    Status Scale(Integer x1, Integer y1, Integer x2, Integer y2) override;
    Status PSet(Single x, Single y, std::optional<Colour> colour) override;
    Status Line(Single x1, Single y1, Single x2, Single y2) override;
    void Print(Integer value) override;

    // Few distinct values are ever printed; past this many the kept ink is forgotten.
    static constexpr std::size_t MaxKeptLabels = 64;

  private:
    QRgb* deviceRow(int row);
    template <typename Draw> void paint(Draw draw);
    void setPixel(QPoint pixel, QRgb colour);
    void fillLogical(QRect pixels, QRgb colour);
    bool fillStraightLine(QPoint from, QPoint to);
    const std::optional<std::vector<InkRun>>& inkOf(Integer value);
    void setInk(const std::vector<InkRun>& ink, QPoint topLeft);

    QImage image_;
    // Kept, as QImage::isNull is not inline: a point is checked for it too.
    bool hasImage_;
    // The image's pixels, kept while the area holds them alone (see deviceRow).
    uchar* pixels_ = nullptr;
    qsizetype stride_;
    Appearance appearance_;
    QRect bounds_;
    qreal ratio_;
    bool wholeRatio_;
    QPoint position_;
    UserCoordinates coordinates_;
    std::map<Integer, std::optional<std::vector<InkRun>>> labels_;
};

} // namespace platform
