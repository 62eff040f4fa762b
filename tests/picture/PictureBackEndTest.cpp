/*
 * Hands one fixed drawing to the canvas, SVG and PDF back ends and compares what comes out with
 * pixels or text spelled out in the tests. putDown makes the calls, so each back end gets the same
 * input in the same order. The canvas is read back pixel by pixel, the SVG as its whole text, and
 * the PDF through its inflated streams and its table of object offsets. In both documents points
 * come first, then lines, then the glyph.
 */
#include "picture/Canvas.h"
#include "picture/LabelGlyphs.h"
#include "picture/PdfPicture.h"
#include "picture/SvgPicture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

// Each back end on what it puts down for one small fixed set of what the front end hands it: three
// points, one of them set twice, two line runs and one glyph.

using picture::LabelGlyphs;
using picture::PictureSink;
using picture::Rgb;
using platform::PixelPoint;

namespace {

// Width and height differ, so an exchange of the two would show.
constexpr platform::PixelSize size{10, 20};
constexpr picture::CanvasColours colours{picture::White, picture::Black};
constexpr Rgb red = picture::PureRed;
constexpr Rgb green = picture::rgb(0, 0xFF, 0);
constexpr Rgb blue = picture::rgb(0, 0, 0xFF);

const LabelGlyphs& glyphs() {
    return LabelGlyphs::load(picture::Canvas::defaultLabelFontFile(), picture::LabelPixelSize);
}

const int one = LabelGlyphs::characterIndex('1');
// The pen stands on the baseline, so the glyph's ink begins its top's number of rows above row 16.
constexpr PixelPoint pen{1, 16};

// Red is set first and then covered by blue, so that only green and blue show.
void putDown(PictureSink& sink) {
    // A rectangle is left, top, right, bottom, with right and bottom just outside it: {1, 1, 2, 2}
    // is the single pixel at 1,1.
    sink.fillPoint({1, 1, 2, 2}, red);
    sink.fillPoint({3, 1, 4, 2}, green);
    sink.fillPoint({1, 1, 2, 2}, blue);
    // The first run is six pixels across in row 4, the second five pixels down in column 8.
    // Neither touches a point.
    sink.fillLine({0, 4, 6, 5}, colours.foreground);
    sink.fillLine({8, 2, 9, 7}, colours.foreground);
    sink.placeGlyph(glyphs(), one, pen, colours.foreground);
}

// The streams of a PDF file, inflated, in the order they are in the file.
std::vector<std::string> inflatedStreams(const std::string& pdf) {
    std::vector<std::string> streams;
    for (auto at = pdf.find("stream\n"); at != std::string::npos;
         at = pdf.find("stream\n", at + 1)) {
        // "endstream" followed by a line break contains the searched word too, and the three
        // characters before it tell it from the start of a stream. Testing at >= 3 first keeps the
        // subtraction from wrapping round.
        if (at >= 3 && pdf.compare(at - 3, 3, "end") == 0) {
            continue;
        }
        const std::size_t start = at + 7;
        const std::size_t end = pdf.find("\nendstream", start);
        // uncompress takes the room in length and puts the number of bytes written there. A stream
        // that inflates to more than 65536 bytes would fail the check on Z_OK.
        std::string inflated(1 << 16, '\0');
        uLongf length = uLongf(inflated.size());
        EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &length,
                             reinterpret_cast<const Bytef*>(pdf.data() + start),
                             uLong(end - start)),
                  Z_OK);
        inflated.resize(length);
        streams.push_back(inflated);
    }
    return streams;
}

} // namespace

TEST(CanvasBackEnd, SetsThePixelsItIsHandedAndTheGlyphsInk) {
    picture::Canvas canvas(size, 1, colours);
    putDown(canvas);
    std::vector<Rgb> expected(std::size_t(size.width * size.height), colours.background);
    // The return type is spelled out as a reference so that the calls below can assign to the
    // pixel.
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
    const picture::GlyphBitmap& glyph = glyphs().bitmapAt(one);
    // With no rows the loops below would do nothing, and a missing glyph would go unnoticed.
    ASSERT_GT(glyph.rows, 0);
    for (int row = 0; row < glyph.rows; ++row) {
        for (int column = 0; column < glyph.width; ++column) {
            if (glyph.ink[std::size_t(row * glyph.width + column)] != 0) {
                // left moves the ink sideways from the pen and top lifts it above the baseline:
                // with a top of 9, the first row of ink is 16 - 9 = 7.
                at(pen.x + glyph.left + column, pen.y - glyph.top + row) = colours.foreground;
            }
        }
    }
    EXPECT_EQ(std::vector<Rgb>(canvas.pixels(), canvas.pixels() + expected.size()), expected);
    // The rectangle encloses everything put down: 0 is the left of the level line, 1 the top of
    // the points, 9 the right of the upright line, and the bottom is the end of the glyph's last
    // row.
    EXPECT_EQ(canvas.takeChangedDeviceRect(),
              (platform::PixelRect{0, 1, 9, pen.y - glyph.top + glyph.rows}));
}

TEST(SvgBackEnd, WritesEachColourShownAsOnePathTheLinesAsOneAndTheGlyphOnce) {
    picture::SvgPicture picture(size, colours);
    putDown(picture);
    // From its top left corner the path goes one right, one down and one left, and closes.
    const std::string square = "h1v1h-1z";
    // Red has no path, as its one pixel was covered. The lines share a path with a closed part for
    // each: M0 4h6v1h-6z is six by one from 0,4 and M8 2h1v5h-1z is one by five from 8,2.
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

TEST(PdfBackEnd, WritesEachColourShownAsOneFillTheLinesAsOneAndTheGlyphAsOneForm) {
    picture::PdfPicture picture(size, colours);
    putDown(picture);
    const std::string pdf = picture.document();
    const std::vector<std::string> streams = inflatedStreams(pdf);
    // One stream is the page, the other the glyph's form. On the page y becomes 15 - 0.75y, which
    // puts row 0 at the top and row 20 at the bottom edge.
    ASSERT_EQ(streams.size(), 2U) << pdf;
    // The page in pixels, y downwards, 20 pixels being 15 points.
    EXPECT_EQ(streams[0], "0.75 0 0 -0.75 0 15 cm\n"
                          "1 1 1 rg\n0 0 10 20 re\nf\n"
                          "0 1 0 rg\n3 1 1 1 re\nf\n"
                          "0 0 1 rg\n1 1 1 1 re\nf\n"
                          "0 0 0 rg\n0 4 6 1 re\n8 2 1 5 re\nf\n"
                          "q 1 0 0 1 1 16 cm /G1 Do Q\n");
    // The form sets no colour of its own, so the glyph is filled in the colour in force on the
    // page where Do draws it.
    EXPECT_EQ(streams[1], glyphs().outlineAt(one).pdfPath + "f\n");
    EXPECT_NE(pdf.find("/MediaBox [0 0 7.5 15 ]"), std::string::npos) << pdf;
    // The number 5 must be that of the form object looked for in the next check.
    EXPECT_NE(pdf.find("/XObject <</G1 5 0 R >>"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("5 0 obj\n<</Type /XObject /Subtype /Form"), std::string::npos) << pdf;
    EXPECT_EQ(pdf.find("/Font"), std::string::npos) << pdf;
    // A date would make two documents of the same drawing differ.
    EXPECT_EQ(pdf.find("Date"), std::string::npos) << pdf;
}

// Every object where the cross-reference table says it is, and the table where startxref says.
TEST(PdfBackEnd, FindsEveryObjectWhereTheTableSaysAndWritesTheSameBytesAgain) {
    picture::PdfPicture picture(size, colours);
    putDown(picture);
    const std::string pdf = picture.document();
    const std::size_t startxref = pdf.rfind("startxref\n");
    ASSERT_NE(startxref, std::string::npos);
    // "startxref" and its line break take 10 characters. strtoul stops at the end of the digits
    // after them.
    const std::size_t table = std::strtoul(pdf.c_str() + startxref + 10, nullptr, 10);
    // The heading announces six entries from object 0 on, and object 0 is the free entry that a
    // table starts with.
    ASSERT_EQ(pdf.compare(table, 27, "xref\n0 6\n0000000000 65535 f"), 0) << pdf.substr(table);
    for (int object = 1; object < 6; ++object) {
        // The heading is 9 bytes long and an entry 20, so object 1's entry is at table + 29. Its
        // first ten bytes are the offset in digits and the other ten the generation and the mark
        // for an object in use.
        const std::size_t entry = table + 9 + std::size_t(object) * 20;
        EXPECT_EQ(pdf.substr(entry + 10, 10), " 00000 n \n") << object;
        const std::size_t offset = std::strtoul(pdf.c_str() + entry, nullptr, 10);
        EXPECT_EQ(pdf.compare(offset, 8, std::to_string(object) + " 0 obj\n"), 0) << object;
    }
    EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");

    picture::PdfPicture again(size, colours);
    putDown(again);
    EXPECT_EQ(again.document(), pdf);
}

TEST(PdfBackEnd, WritesABlankPageWhenNothingIsDrawn) {
    // Even a blank page is filled with its background, and the colour for lines is set although no
    // run follows. 701 and 501 pixels become 525.75 and 375.75 points.
    const picture::PdfPicture picture({701, 501}, colours);
    const std::string pdf = picture.document();
    EXPECT_EQ(inflatedStreams(pdf),
              std::vector<std::string>{"0.75 0 0 -0.75 0 375.75 cm\n1 1 1 rg\n0 0 701 501 re\nf\n"
                                       "0 0 0 rg\n"});
    EXPECT_NE(pdf.find("/MediaBox [0 0 525.75 375.75 ]"), std::string::npos);
    EXPECT_NE(pdf.find("/XObject <<>>"), std::string::npos);
}
