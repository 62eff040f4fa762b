/*
 * Draws small pictures on canvases, encodes them as PNG and checks the bytes by reading them back
 * with libpng and by walking the file's chunks. A table gives each picture's drawing function with
 * the palette, colour count and bit depth its file must have. Two parameterised tests run over
 * that table: one compares the decoded file with a Canvas, the other compares a PaletteCanvas and
 * its file with those of a Canvas. Separate tests cover a canvas of no pixels and the path through
 * writePicture to a file on disk. Drawing functions run more than once, so they must give the same
 * picture each time.
 */
#include "picture/PngEncoder.h"
#include "picture/PictureFormat.h"
#include "tests/support/ErrorExpectations.h"

#include <png.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using picture::Canvas;
using picture::Rgb;

namespace {

// The file read back by libpng's simplified reader, as RGB whatever the file holds.
struct DecodedPng {
    // Stays false when either the header or the pixel data cannot be read, so check it before
    // using rgb.
    bool readable = false;
    bool withPalette = false;
    unsigned paletteSize = 0;
    int width = 0;
    int height = 0;
    std::vector<png_byte> rgb;
};

// Reads in libpng's two steps: the begin call parses the header and describes the file in image,
// then the finish call converts the pixels to whatever image.format says by then. Bytes that fail
// at the first step give the default result, without pixels.
DecodedPng decoded(const std::string& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    DecodedPng result;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        return result;
    }
    // Taken before the format is overwritten below: until then image.format describes the file,
    // afterwards the output wanted.
    result.withPalette = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    result.paletteSize = image.colormap_entries;
    result.width = int(image.width);
    result.height = int(image.height);
    image.format = PNG_FORMAT_RGB;
    // The size follows from the format just set, three bytes a pixel without row padding: 37 by 5
    // pixels take 555 bytes.
    result.rgb.resize(PNG_IMAGE_SIZE(image));
    result.readable = png_image_finish_read(&image, nullptr, result.rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return result;
}

// The chunks of the file in order, by their four letters.
std::vector<std::string> chunkTypes(const std::string& bytes) {
    std::vector<std::string> types;
    // Chunks start after the eight-byte signature. The bound keeps a chunk's length and type
    // inside the string, so a shorter tail ends the walk.
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        // The cast to png_byte comes first because char may be signed, and a byte of 0x80 or more
        // would then widen to a huge number.
        const auto byte = [&](std::size_t index) { return std::size_t(png_byte(bytes[index])); };
        const std::size_t length =
            byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        types.push_back(bytes.substr(at + 4, 4));
        // The length counts the data alone; the length field, type and checksum add 12 bytes. IHDR
        // at 8 with 13 bytes of data puts the next chunk at 33.
        at += 12 + length;
    }
    return types;
}

// A plot's picture: the curve's points in red, the axes, and the ticks' labels.
void drawPlot(picture::PictureDrawing& canvas) {
    canvas.Scale(-9, 9, 9, -9);
    for (float x = -9; x <= 9; x += 0.01F) {
        canvas.PSet(x, 3 / (x + 10), 255);
    }
    canvas.Line(-9, 0, 9, 0);
    canvas.Line(0, 9, 0, -9);
    for (platform::Integer tick = -9; tick <= 9; ++tick) {
        // The point sets the place where Print puts the label, so it has to come first. Its
        // foreground colour, the curve's red and the background make the three colours the plot
        // cases expect.
        canvas.PSet(tick, 0, std::nullopt);
        canvas.Print(tick);
    }
}

// Each point of the area in a colour of its own, as long as there are colours to give.
void drawColours(picture::PictureDrawing& canvas, int colours) {
    const platform::PixelSize size = canvas.logicalSize();
    // The background counts as a colour, so one point fewer is drawn: for 5 colours the points
    // take 0 to 3. Points fill row after row; at a width of 37, point 40 lands in column 3 of row
    // 1.
    for (int point = 0; point < colours - 1 && point < size.width * size.height; ++point) {
        canvas.PSet(float(point % size.width), float(point / size.width), platform::Colour(point));
    }
}

struct PngCase {
    const char* name;
    platform::PixelSize size;
    double ratio;
    std::function<void(picture::PictureDrawing&)> draw;
    bool withPalette;
    // Distinct colours in the picture, background included, and the exact size of the palette when
    // the file has one.
    unsigned colours;
    // Of a palette's indices: the fewest bits that hold every colour.
    int bitDepth = 8;
};

// GoogleTest finds this by its argument type and prints the name in place of the struct's raw
// bytes.
void PrintTo(const PngCase& png, std::ostream* out) {
    *out << png.name;
}

class PngOfCanvas : public testing::TestWithParam<PngCase> {};

} // namespace

TEST_P(PngOfCanvas, HoldsEveryPixelOfTheCanvasAndNoMoreThanItsPicture) {
    const PngCase& png = GetParam();
    Canvas canvas(png.size, png.ratio, picture::CanvasColours{});
    png.draw(canvas);
    const std::string bytes = pngBytes(canvas);
    const DecodedPng file = decoded(bytes);
    // These checks are fatal because the loops below index both file.rgb and the canvas by the
    // file's size.
    ASSERT_TRUE(file.readable);
    ASSERT_EQ(file.width, canvas.deviceSize().width);
    ASSERT_EQ(file.height, canvas.deviceSize().height);
    EXPECT_EQ(file.withPalette, png.withPalette);
    if (png.withPalette) {
        EXPECT_EQ(file.paletteSize, png.colours);
    }
    ASSERT_GT(bytes.size(), 24U);
    // The signature takes 8 bytes, IHDR's length and type 8, and the width and height 4 each,
    // which puts the depth at offset 24. PNG allows indices of 1, 2, 4 or 8 bits, so five colours
    // need 4.
    EXPECT_EQ(int(png_byte(bytes[24])), png.bitDepth) << "bit depth in the header";
    int wrongPixels = 0;
    std::set<Rgb> colours;
    for (int row = 0; row < file.height; ++row) {
        for (int column = 0; column < file.width; ++column) {
            const png_byte* pixel = &file.rgb[3 * (std::size_t(row) * file.width + column)];
            const Rgb expected = canvas.pixel(column, row);
            wrongPixels += picture::rgb(pixel[0], pixel[1], pixel[2]) != expected;
            // Collected from the canvas, not the file, to prove that the drawing has as many
            // colours as its case claims.
            colours.insert(expected);
        }
    }
    EXPECT_EQ(wrongPixels, 0);
    EXPECT_EQ(colours.size(), png.colours);
    // No time or gamma: the same picture always gives the same bytes.
    for (const std::string& type : chunkTypes(bytes)) {
        EXPECT_TRUE(type == "IHDR" || type == "PLTE" || type == "IDAT" || type == "IEND") << type;
    }
}

// A picture written from one byte a pixel is the one written from the canvas a window shows, byte
// for byte, while its palette holds; beyond that it says so.
TEST_P(PngOfCanvas, FromAPaletteCanvasIsTheSameFileWhileThePaletteHolds) {
    const PngCase& png = GetParam();
    Canvas canvas(png.size, png.ratio, picture::CanvasColours{});
    picture::PaletteCanvas palette(png.size, png.ratio, picture::CanvasColours{});
    png.draw(canvas);
    png.draw(palette);
    if (png.colours > unsigned(picture::PaletteCanvas::Capacity)) {
        EXPECT_TRUE(palette.overflowed());
        return;
    }
    ASSERT_FALSE(palette.overflowed());
    ASSERT_EQ(palette.deviceSize(), canvas.deviceSize());
    int wrongPixels = 0;
    for (int row = 0; row < canvas.deviceSize().height; ++row) {
        for (int column = 0; column < canvas.deviceSize().width; ++column) {
            wrongPixels += palette.pixel(column, row) != canvas.pixel(column, row);
        }
    }
    EXPECT_EQ(wrongPixels, 0);
    // Stricter than equal pixels: the palette entries and their order must match too, whichever
    // kind of canvas the encoder was given.
    EXPECT_EQ(pngBytes(palette), pngBytes(canvas));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PngOfCanvas,
    testing::Values(
        PngCase{"Plot", {701, 501}, 1, drawPlot, true, 3, 2},
        PngCase{"PlotAtRatio1_5", {701, 501}, 1.5, drawPlot, true, 3, 2},
        // Rows of 37 pixels end inside a byte at every depth below 8.
        PngCase{"OnlyTheBackground", {37, 5}, 1, [](picture::PictureDrawing&) {}, true, 1, 1},
        PngCase{"TwoColours",
                {37, 5},
                1,
                [](picture::PictureDrawing& canvas) { drawColours(canvas, 2); },
                true,
                2,
                1},
        PngCase{"FourColours",
                {37, 5},
                1,
                [](picture::PictureDrawing& canvas) { drawColours(canvas, 4); },
                true,
                4,
                2},
        PngCase{"FiveColours",
                {37, 5},
                1,
                [](picture::PictureDrawing& canvas) { drawColours(canvas, 5); },
                true,
                5,
                4},
        PngCase{"SixteenColoursInTheLastColumns",
                {37, 5},
                1,
                [](picture::PictureDrawing& canvas) {
                    // Fifteen points fill columns 34 to 36 over five rows, and the background is
                    // the sixteenth colour. At 4 bits a pixel a row takes 18.5 bytes, so column 36
                    // sits alone in the last byte, where a mistake at the row's end would show.
                    for (int colour = 0; colour < 15; ++colour) {
                        canvas.PSet(float(36 - colour % 3), float(colour / 3),
                                    platform::Colour(colour));
                    }
                },
                true,
                16,
                4},
        // Drawn over, a colour of the palette canvas is no colour of the picture.
        PngCase{"AColourDrawnOver",
                {37, 5},
                1,
                [](picture::PictureDrawing& canvas) {
                    // Green replaces red at the same pixel, leaving green and the background: two
                    // colours, one bit.
                    canvas.PSet(3, 2, 0x0000FF);
                    canvas.PSet(3, 2, 0x00FF00);
                },
                true,
                2,
                1},
        PngCase{"SeventeenColours",
                {37, 5},
                1,
                [](picture::PictureDrawing& canvas) { drawColours(canvas, 17); },
                true,
                17,
                8},
        PngCase{"Exactly256Colours",
                {40, 30},
                1,
                [](picture::PictureDrawing& canvas) { drawColours(canvas, 256); },
                true,
                256,
                8},
        PngCase{"257Colours",
                {40, 30},
                1,
                [](picture::PictureDrawing& canvas) { drawColours(canvas, 257); },
                false,
                257,
                8},
        PngCase{"AColourForEveryPixelAtRatio2",
                {40, 30},
                2,
                [](picture::PictureDrawing& canvas) { drawColours(canvas, 40 * 30); },
                false,
                40 * 30,
                8}),
    [](const auto& png) { return std::string(png.param.name); });

// A width of 0 leaves no pixels whatever the height. Such a canvas can be built; the error is
// expected from encoding it.
TEST(PngOfCanvasFailures, RaiseAnErrorForACanvasOfNoPixels) {
    const Canvas empty({0, 10}, 1, picture::CanvasColours{});
    expectRuntimeError([&empty] { pngBytes(empty); }, platform::ErrorNumber::CannotWriteFile,
                       "Cannot encode the picture as PNG: the picture has no pixels");
}

// A picture of more colours than a palette canvas holds is drawn again in full colour: every pixel
// reaches the file.
TEST(PngFileOfManyColours, HoldsEveryColourBeyondThePalette) {
    const platform::PixelSize size{40, 30};
    const std::string path = testing::TempDir() + "png-of-many-colours.png";
    int draws = 0;
    picture::writePicture(path, picture::PictureFormat::Png, size, picture::CanvasColours{},
                          [&draws](platform::DrawingArea& area) {
                              // Two runs are expected: one that overflows the palette, then one in
                              // full colour. The callback must therefore be repeatable.
                              ++draws;
                              drawColours(dynamic_cast<picture::PictureDrawing&>(area), 300);
                          });
    std::ifstream file(path, std::ios::binary);
    const DecodedPng png = decoded({std::istreambuf_iterator<char>(file), {}});
    std::remove(path.c_str());
    Canvas expected(size, 1, picture::CanvasColours{});
    // 299 points and the background make 300 colours, past the 256 entries a PNG palette can have.
    drawColours(expected, 300);
    ASSERT_TRUE(png.readable);
    EXPECT_FALSE(png.withPalette);
    EXPECT_EQ(draws, 2);
    int wrongPixels = 0;
    for (int row = 0; row < size.height; ++row) {
        for (int column = 0; column < size.width; ++column) {
            const png_byte* pixel = &png.rgb[3 * (std::size_t(row) * size.width + column)];
            wrongPixels +=
                picture::rgb(pixel[0], pixel[1], pixel[2]) != expected.pixel(column, row);
        }
    }
    EXPECT_EQ(wrongPixels, 0);
}
