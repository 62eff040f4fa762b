/*
 * Checks how a raster area turns user coordinates into pixels: the tests draw with PSet, Line and
 * Scale, then read single pixels back from the area's image. Each test builds its own areas, white
 * with black as the default drawing colour. Where nothing can be drawn, Scale, PSet and Line
 * answer with a status, while Print raises a runtime error.
 */
#include "platform/qt/RasterArea.h"
#include "platform/qt/PixelDrawing.h"
#include "tests/ErrorExpectations.h"

#include <gtest/gtest.h>

#include <limits>

using platform::RasterArea;

namespace {

// Made once the application exists, so that the default font is a real one.
platform::Appearance appearance() { return {Qt::white, Qt::black, QFont()}; }

// Column and row count device pixels of the image, so at ratio 2 a logical pixel spans two of
// each.
QColor at(const RasterArea& area, int column, int row) {
    return area.image().pixelColor(column, row);
}

} // namespace

TEST(RasterAreaPoints, DecodeTheColourAsBlueGreenRedAndMoveThePosition) {
    RasterArea area(QSize(5, 5), 1, appearance());
    // The lowest byte is red: 0x00FF8000 has red 0x00, green 0x80 and blue 0xFF.
    EXPECT_EQ(area.PSet(1, 2, 0x00FF8000U), platform::StatusOk);
    EXPECT_EQ(at(area, 1, 2), QColor(0x00, 0x80, 0xFF));
    EXPECT_EQ(area.PSet(3, 4, std::nullopt), platform::StatusOk);
    EXPECT_EQ(at(area, 3, 4), QColor(Qt::black));
    // Before any Scale a user unit is one pixel.
    EXPECT_EQ(at(area, 0, 0), QColor(Qt::white));
}

TEST(RasterAreaPoints, CoverOneLogicalPixelAtDevicePixelRatio2) {
    RasterArea area(QSize(10, 10), 2, appearance());
    ASSERT_EQ(area.image().size(), QSize(20, 20));
    area.PSet(3, 4, 255);
    int redPixels = 0;
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 20; ++column) {
            // Whole-number division takes device pixels back to logical ones: columns 6 and 7 give
            // 3, rows 8 and 9 give 4, so four pixels are in the block.
            const bool inBlock = column / 2 == 3 && row / 2 == 4;
            EXPECT_EQ(at(area, column, row) == QColor(Qt::red), inBlock) << column << "," << row;
            redPixels += inBlock;
        }
    }
    EXPECT_EQ(redPixels, 4);
}

TEST(RasterAreaScale, PutsTheCornersOnTheOutermostPixelsAndClipsWhatFallsOutside) {
    RasterArea area(QSize(19, 19), 1, appearance());
    // The 19 whole units from -9 to 9 meet 19 pixels, so x lands on column x + 9 and y on row 9 -
    // y.
    ASSERT_EQ(area.Scale(-9, 9, 9, -9), platform::StatusOk);
    area.PSet(-9, 9, 255);
    area.PSet(9, -9, 255);
    area.PSet(0, 0, 255);
    // x = 10 would be column 19, one past the last; a point outside is dropped without being a
    // failure.
    EXPECT_EQ(area.PSet(10, 0, 255), platform::StatusOk);
    EXPECT_EQ(at(area, 0, 0), QColor(Qt::red));
    EXPECT_EQ(at(area, 18, 18), QColor(Qt::red));
    EXPECT_EQ(at(area, 9, 9), QColor(Qt::red));
    EXPECT_EQ(area.Line(-9, 0, 9, 0), platform::StatusOk);
    // Both end points belong to the line, and it paints over the red point at column 9.
    for (int column = 0; column < 19; ++column) {
        EXPECT_EQ(at(area, column, 9), QColor(Qt::black)) << column;
    }
    EXPECT_EQ(at(area, 0, 8), QColor(Qt::white));
}

TEST(RasterAreaFailures, ReportAFailedStatusOrRaiseInPrint) {
    RasterArea area(QSize(10, 10), 1, appearance());
    // Both x ends are 1, which leaves no width to divide by.
    EXPECT_EQ(area.Scale(1, 1, 1, 5), platform::StatusEmptyScale);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(area.PSet(nan, 1, 255), platform::StatusBadCoordinate);
    EXPECT_EQ(area.Line(0, 0, 1, std::numeric_limits<float>::infinity()),
              platform::StatusBadCoordinate);

    RasterArea noImage(QSize(0, 0), 1, appearance());
    EXPECT_EQ(noImage.Scale(-9, 9, 9, -9), platform::StatusNoImage);
    EXPECT_EQ(noImage.PSet(0, 0, 255), platform::StatusNoImage);
    EXPECT_EQ(noImage.Line(0, 0, 1, 1), platform::StatusNoImage);
    expectRuntimeError([&noImage] { noImage.Print(3); }, platform::ErrorNumber::DrawingCallFailed,
                       "Drawing call Print failed: the drawing area has no image");
}
