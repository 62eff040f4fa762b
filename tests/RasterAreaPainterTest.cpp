/*
 * Compares RasterArea, pixel by pixel, with a simple reference picture that opens a QPainter for
 * each line and label. The reference offers the same drawing calls, so one generic function can
 * drive both and the two images are then compared. Both are built anew for each combination of
 * look and pixel ratio. The calls depend on their order, since a label goes where the last point
 * or line left the position. The last test needs no reference: it checks that images already
 * handed out do not change when drawing goes on.
 */
#include "platform/qt/PixelDrawing.h"
#include "platform/qt/RasterArea.h"
#include "platform/qt/UserCoordinates.h"

#include <QGuiApplication>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

using platform::Appearance;
using platform::Integer;
using platform::RasterArea;
using platform::Single;

namespace {

// The plain way to draw the same picture: a painter for every line and every label, as the
// raster area must look whatever it does to be quicker.
class PainterPicture {
  public:
    // The image is sized in device pixels and the coordinates in logical ones: 101 by 61 at ratio
    // 1.5 gives 151.5 by 91.5, which QSize rounds to 152 by 92.
    PainterPicture(QSize size, qreal ratio, const Appearance& appearance)
        : image_(size * ratio, QImage::Format_RGB32), appearance_(appearance), coordinates_(size) {
        // Lets the painters below work in logical pixels; setPixel still counts device pixels.
        image_.setDevicePixelRatio(ratio);
        image_.fill(appearance.background);
    }

    const QImage& image() const { return image_; }

    void Scale(Integer x1, Integer y1, Integer x2, Integer y2) {
        coordinates_.scale(x1, y1, x2, y2);
    }
    void PSet(Single x, Single y, std::optional<platform::Colour> colour) {
        // Set even when the point lies outside, so that a label printed from there can still reach
        // into the picture. The coordinates must yield a pixel here, as the result is used
        // unchecked.
        position_ = *coordinates_.pixelAt(x, y);
        if (coordinates_.contains(position_)) {
            const qreal r = image_.devicePixelRatio();
            // QColor::rgb drops the alpha, so a point in a translucent foreground is drawn opaque,
            // unlike a line.
            const QRgb ink =
                colour ? platform::decodeColour(*colour) : appearance_.foreground.rgb();
            // Fills the device pixels of one logical pixel. At ratio 1.5, logical row 0 covers
            // device row 0 and logical row 1 covers rows 1 and 2; each block starts where the one
            // before ended, so there are no gaps.
            for (int row = int(position_.y() * r); row < int((position_.y() + 1) * r); ++row) {
                for (int column = int(position_.x() * r); column < int((position_.x() + 1) * r);
                     ++column) {
                    image_.setPixel(column, row, ink);
                }
            }
        }
    }
    void Line(Single x1, Single y1, Single x2, Single y2) {
        QPainter painter(&image_);
        // The end of the line becomes the position for a following Print.
        position_ = *coordinates_.pixelAt(x2, y2);
        platform::drawPixelLine(painter, *coordinates_.pixelAt(x1, y1), position_,
                                appearance_.foreground);
    }
    void Print(Integer value) {
        QPainter painter(&image_);
        platform::drawLabel(painter, position_, value, appearance_);
    }

  private:
    QImage image_;
    Appearance appearance_;
    platform::UserCoordinates coordinates_;
    QPoint position_;
};

// The same calls on both, which must leave the same pixels.
template <typename Calls> void expectSamePicture(qreal ratio, const Appearance& look, Calls calls) {
    RasterArea area(QSize(101, 61), ratio, look);
    PainterPicture painted(QSize(101, 61), ratio, look);
    calls(area);
    calls(painted);
    // Checked first, so that the loops below never ask for a pixel outside either image.
    ASSERT_EQ(area.image().size(), painted.image().size());
    for (int row = 0; row < painted.image().height(); ++row) {
        for (int column = 0; column < painted.image().width(); ++column) {
            // Stops at the first difference instead of reporting thousands, but leaves only this
            // function: the calling test goes on with its next ratio or look.
            ASSERT_EQ(area.image().pixel(column, row), painted.image().pixel(column, row))
                << "pixel " << column << "," << row << " at ratio " << ratio;
        }
    }
}

// Made once the application is up, so that the fonts are the ones its labels get.
std::vector<Appearance> looks() {
    return {
        platform::appearanceFrom(QGuiApplication::palette(), QGuiApplication::font()),
        {Qt::black, QColor(200, 220, 10), QFont("DejaVu Serif", 14)},
        // A translucent foreground blends, so the area has to paint it.
        {Qt::white, QColor(0, 0, 255, 100), QFont("DejaVu Sans", 7)},
    };
}
// At 1.5 a logical pixel covers one or two device pixels, which whole ratios never show.
const qreal ratios[] = {1, 2, 1.5};

// Labels everywhere, also half outside the area, each printed twice.
template <typename Area> void labelsAllOver(Area& area) {
    area.Scale(-9, 9, 9, -9);
    for (Integer value : {Integer(-32768), Integer(-9), Integer(0), Integer(7), Integer(32767)}) {
        for (Single x : {-9.6F, -9.0F, 0.0F, 8.8F, 9.0F}) {
            for (Single y : {9.6F, 9.0F, 0.0F, -8.7F, -9.0F}) {
                // Print takes no place of its own, so this must come before it.
                area.PSet(x, y, 0x00FF00);
                area.Print(value);
                area.Print(value);
            }
        }
    }
}

// Lines along rows and columns, either way round, clipped, outside and of no length; and slanted.
template <typename Area> void straightLines(Area& area) {
    area.Scale(-9, 9, 9, -9);
    area.Line(-9, 3, 9, 3);
    area.Line(9, -4, -9, -4);
    area.Line(2, 9, 2, -9);
    area.Line(-6, -9, -6, 9);
    area.Line(-20, -2, 20, -2);
    area.Line(-3, -20, -3, 20);
    area.Line(-30, 1, -20, 1);
    area.Line(-9, 9.6F, 9, 9.6F);
    // The result expected for a line without length is written nowhere in the test; it is whatever
    // drawPixelLine makes of it.
    area.Line(5, 5, 5, 5);
    area.Line(-9, -9, 9, 7);
}

} // namespace

TEST(RasterAreaAgainstAPainter, PrintsEveryLabelWithThePixelsOfAPainter) {
    // Three looks at three ratios make nine pictures, each with 250 labels: five values at 25
    // places, twice.
    for (const Appearance& look : looks()) {
        for (qreal ratio : ratios) {
            expectSamePicture(ratio, look, [](auto& area) { labelsAllOver(area); });
        }
    }
}

// The lines cross each other, so with the translucent look a crossing is blended twice and shows
// whether the area does the same.
TEST(RasterAreaAgainstAPainter, DrawsEveryLineWithThePixelsOfAPainter) {
    for (const Appearance& look : looks()) {
        for (qreal ratio : ratios) {
            expectSamePicture(ratio, look, [](auto& area) { straightLines(area); });
        }
    }
}

TEST(RasterAreaAgainstAPainter, PrintsRightAfterForgettingTheInkOfManyValues) {
    // More than twice as many values as the area keeps: with a limit of 10 it would be 23. By the
    // second round, more than a full set of other values has been printed since each one was last
    // used.
    const int values = int(RasterArea::MaxKeptLabels) * 2 + 3;
    expectSamePicture(1, looks().front(), [values](auto& area) {
        for (int round = 0; round < 2; ++round) {
            for (int value = 0; value < values; ++value) {
                area.PSet(Single(value % 90), Single(value % 50), std::nullopt);
                // The factor varies the length of the labels: 0, 997, 1994 and so on.
                area.Print(Integer(value * 997));
            }
        }
    });
}

TEST(RasterAreaCopies, KeepThePictureTheyWereGivenWhileTheAreaDrawsOn) {
    for (qreal ratio : ratios) {
        RasterArea area(QSize(20, 20), ratio, looks().front());
        area.PSet(1, 1, 255);
        // A copied QImage shares its pixels until one side detaches, so drawing straight into the
        // shared memory would change this one too.
        const QImage first = area.image();
        // copy() duplicates the pixels at once and so records what the image held at this moment.
        const QImage firstPixels = first.copy();
        area.PSet(2, 2, 255);
        area.Print(5);
        // A second image, taken after the area has drawn on, shows that the first is not the only
        // one protected.
        const QImage second = area.image();
        const QImage secondPixels = second.copy();
        area.Line(0, 10, 19, 10);
        area.PSet(3, 3, 255);
        EXPECT_EQ(first, firstPixels) << "ratio " << ratio;
        EXPECT_EQ(second, secondPixels) << "ratio " << ratio;
        // Proves that the later calls did draw; otherwise the two checks above would hold for an
        // area that had done nothing.
        EXPECT_NE(area.image(), secondPixels) << "ratio " << ratio;
    }
}
