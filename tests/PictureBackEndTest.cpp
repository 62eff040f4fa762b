/*
 * Hands the same drawing through PictureSink to Canvas and to SvgPicture, and checks the whole
 * result of each: every pixel and the changed rectangle of the one, the full document text of the
 * other. The drawing is shared, so a change to it alters what both tests must expect. The glyph's
 * shape is taken from the loaded font on both sides of the comparison.
 */
#include "platform/picture/Canvas.h"
#include "platform/picture/LabelGlyphs.h"
#include "platform/picture/SvgPicture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

// Each back end on what it puts down for one small fixed set of what the front end hands it: three
// points, one of them set twice, two line runs and one glyph.

using platform::LabelGlyphs;
using platform::PictureSink;
using platform::PixelPoint;
using platform::Rgb;

namespace {

constexpr platform::PixelSize size{10, 20};
constexpr platform::CanvasColours colours{platform::White, platform::Black};
constexpr Rgb red = platform::PureRed;
constexpr Rgb green = platform::rgb(0, 0xFF, 0);
constexpr Rgb blue = platform::rgb(0, 0, 0xFF);

const LabelGlyphs& glyphs() {
    return LabelGlyphs::load(platform::Canvas::defaultLabelFontFile(), platform::LabelPixelSize);
}

// The sink, bitmapAt and outlineAt take this index in place of the character.
const int one = LabelGlyphs::characterIndex('1');
// The glyph's origin on the baseline: its first row lands on row 16 minus the bitmap's top.
constexpr PixelPoint pen{1, 16};

// Red is set first and then covered by blue, so that only green and blue show.
void putDown(PictureSink& sink) {
    // Rectangles are left, top, right, bottom, with right and bottom left out: this is the single
    // pixel (1, 1), and {0, 4, 6, 5} below is columns 0 to 5 of row 4.
    sink.fillPoint({1, 1, 2, 2}, red);
    sink.fillPoint({3, 1, 4, 2}, green);
    sink.fillPoint({1, 1, 2, 2}, blue);
    sink.fillLine({0, 4, 6, 5}, colours.foreground);
    sink.fillLine({8, 2, 9, 7}, colours.foreground);
    sink.placeGlyph(glyphs(), one, pen, colours.foreground);
}

} // namespace

TEST(CanvasBackEnd, SetsThePixelsItIsHandedAndTheGlyphsInk) {
    platform::Canvas canvas(size, 1, colours);
    putDown(canvas);
    // A model of the canvas in row order, starting as background: column 3 of row 1 is entry 1 *
    // 10 + 3 = 13.
    std::vector<Rgb> expected(std::size_t(size.width * size.height), colours.background);
    const auto at = [&expected](int column, int row) -> Rgb& {
        return expected[std::size_t(row * size.width + column)];
    };
    at(1, 1) = blue;
    at(3, 1) = green;
    for (int column = 0; column < 6; ++column) {
        at(column, 4) = colours.foreground;
    }
    for (int row = 2; row < 7; ++row) {
        at(8, row) = colours.foreground;
    }
    const platform::GlyphBitmap& glyph = glyphs().bitmapAt(one);
    // With no rows the loop below would expect no ink, and the glyph would go unchecked.
    ASSERT_GT(glyph.rows, 0);
    for (int row = 0; row < glyph.rows; ++row) {
        for (int column = 0; column < glyph.width; ++column) {
            if (glyph.ink[std::size_t(row * glyph.width + column)] != 0) {
                at(pen.x + glyph.left + column, pen.y - glyph.top + row) = colours.foreground;
            }
        }
    }
    EXPECT_EQ(std::vector<Rgb>(canvas.pixels(), canvas.pixels() + expected.size()), expected);
    // The box round everything put down: left 0 from the horizontal line, top 1 from the points,
    // right 9 from the vertical line, and the bottom from the glyph.
    EXPECT_EQ(canvas.takeChangedDeviceRect(),
              (platform::PixelRect{0, 1, 9, pen.y - glyph.top + glyph.rows}));
}

TEST(SvgBackEnd, WritesEachColourShownAsOnePathTheLinesAsOneAndTheGlyphOnce) {
    platform::SvgPicture picture(size, colours);
    putDown(picture);
    // One pixel as a path from its top left corner: right, down, left, close. Red has no path in
    // the document, as blue took its only pixel.
    const std::string square = "h1v1h-1z";
    EXPECT_EQ(picture.document(),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" "
              "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"10\" height=\"20\" "
              "viewBox=\"0 0 10 20\">\n"
              "<defs>\n<path id=\"glyph-1\" d=\"" +
                  glyphs().outlineAt(one).path +
                  "\"/>\n</defs>\n"
                  "<rect width=\"10\" height=\"20\" fill=\"#ffffff\"/>\n"
                  "<path shape-rendering=\"crispEdges\" fill=\"#00ff00\" d=\"M3 1" +
                  square +
                  "\"/>\n"
                  "<path shape-rendering=\"crispEdges\" fill=\"#0000ff\" d=\"M1 1" +
                  square +
                  "\"/>\n"
                  "<path shape-rendering=\"crispEdges\" fill=\"#000000\" "
                  "d=\"M0 4h6v1h-6zM8 2h1v5h-1z\"/>\n"
                  "<g fill=\"#000000\">\n<use xlink:href=\"#glyph-1\" x=\"1\" y=\"16\"/>\n</g>\n"
                  "</svg>\n");
}
