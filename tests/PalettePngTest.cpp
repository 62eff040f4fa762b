/*
 * Encodes pictures with a known number of colours as PNG and decodes them again, checking on both
 * sides of the 256-colour limit whether a palette was used and that no pixel changed.
 */
#include "platform/qt/PalettePng.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// A picture of exactly that many colours, each pixel a little different from its neighbours.
QImage pictureOfColours(int colours) {
    QImage image(40, 30, QImage::Format_RGB32);
    for (int row = 0; row < image.height(); ++row) {
        for (int column = 0; column < image.width(); ++column) {
            // The picture has 1200 pixels, so every count up to 1200 is reached in full.
            const int colour = (row * image.width() + column) % colours;
            // Red and green together hold the number: colour 257 becomes red 1, green 1, which
            // keeps all the colours distinct.
            image.setPixel(column, row, qRgb(colour % 256, colour / 256, 7));
        }
    }
    return image;
}

QImage decoded(const QByteArray& png) {
    QImage image;
    EXPECT_TRUE(image.loadFromData(png, "PNG"));
    return image;
}

} // namespace

TEST(PalettePng, WritesAFewColoursWithAPaletteOfExactlyThem) {
    for (int colours : {1, 3, 255, 256}) {
        const QImage picture = pictureOfColours(colours);
        const QImage back = decoded(platform::pngBytes(picture));
        EXPECT_EQ(back.format(), QImage::Format_Indexed8) << colours << " colours";
        EXPECT_EQ(back.colorCount(), colours);
        // Equal pixels after the conversion show that the palette's entries are right, not just
        // their number.
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture) << colours << " colours";
    }
}

TEST(PalettePng, WritesMoreColoursThanAPaletteHoldsAsTheyAre) {
    for (int colours : {257, 1200}) {
        const QImage picture = pictureOfColours(colours);
        const QImage back = decoded(platform::pngBytes(picture));
        EXPECT_NE(back.format(), QImage::Format_Indexed8) << colours << " colours";
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture) << colours << " colours";
    }
}
