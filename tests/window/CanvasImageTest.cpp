#include "window/CanvasImage.h"
#include "tests/support/GoogleTestQtPrinters.h"

#include <gtest/gtest.h>

using picture::Canvas;
using platform::PixelSize;

// The window paints the canvas's own pixels: the image must show them as they are now, not a copy
// taken earlier, and must read 0xFFRRGGBB as the colours they are.
TEST(CanvasImage, ShowsTheCanvasPixelsInPlaceWithTheirColours) {
    Canvas canvas(PixelSize{4, 3}, 1, {picture::White, picture::Black});
    const QImage before = window::imageOf(canvas);
    ASSERT_EQ(before.size(), QSize(4, 3));
    EXPECT_EQ(before.constBits(), reinterpret_cast<const uchar*>(canvas.pixels()));
    ASSERT_EQ(canvas.PSet(2, 1, 0x00FF8000U), platform::StatusOk);
    const QImage after = window::imageOf(canvas);
    EXPECT_EQ(after.pixelColor(2, 1), QColor(0x00, 0x80, 0xFF));
    EXPECT_EQ(after.pixelColor(0, 0), QColor(Qt::white));
}

TEST(CanvasImage, CarriesTheDevicePixelRatioAndIsNullForNoPixels) {
    Canvas doubled(PixelSize{5, 4}, 2, {});
    const QImage image = window::imageOf(doubled);
    EXPECT_EQ(image.size(), QSize(10, 8));
    EXPECT_EQ(image.devicePixelRatio(), 2);
    EXPECT_TRUE(window::imageOf(Canvas(PixelSize{0, 0}, 1, {})).isNull());
}
