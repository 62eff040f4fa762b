/*
 * Runs the drawing calls through the front end into a sink that notes each fill and glyph as a
 * line of text, so that scaling, clipping, colours and label layout can be compared as words. The
 * table's cases share a picture of 20 by 10 logical pixels and differ in ratio; draw makes the
 * calls and expected gives the lines in order. The tests after the table cover calls that fail,
 * which must leave the sink and the drawing position untouched, and a label font that cannot be
 * read.
 */
#include "picture/PictureDrawing.h"
#include "picture/LabelGlyphs.h"
#include "picture/PictureSink.h"
#include "tests/support/ErrorExpectations.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

// The drawing calls' meaning, once for every back end, through a sink that writes down what it is
// handed as words.

using picture::LabelGlyphs;
using picture::PictureDrawing;
using picture::Rgb;
using platform::PixelPoint;
using platform::PixelRect;
using platform::PixelSize;

namespace {

// The foreground is neither black nor a colour that the cases set, so its use cannot be mistaken
// for a zero or for a point's colour.
constexpr picture::CanvasColours colours{picture::White, picture::rgb(0, 0, 0x40)};

std::string hex(Rgb colour) {
    char text[16];
    // The mask drops whatever the top byte holds, so the text is always a # and six digits, which
    // fit in the buffer with the closing zero.
    std::snprintf(text, sizeof text, "#%06x", colour & 0xFFFFFFU);
    return text;
}

std::string spanned(PixelRect rect) {
    // Right and bottom are the first column and row outside the rectangle, so the single pixel at
    // 2,3 reads 2,3-3,4.
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "-" +
           std::to_string(rect.right) + "," + std::to_string(rect.bottom);
}

// Nothing is merged or dropped here, so comparing given also checks the order of the calls and
// that there was none too many.
class RecordingSink final : public picture::PictureSink {
  public:
    void fillPoint(PixelRect pixels, Rgb colour) override {
        given.push_back("point " + spanned(pixels) + " " + hex(colour));
    }
    void fillLine(PixelRect run, Rgb colour) override {
        given.push_back("line " + spanned(run) + " " + hex(colour));
    }
    void placeGlyph(const LabelGlyphs& glyphs, int character, PixelPoint pen, Rgb colour) override {
        // The index is turned back into its character, and the size stands for the set of glyphs,
        // so an expected line can be written without knowing either.
        given.push_back(
            glyphAt(LabelGlyphs::Characters[character], pen.x, pen.y, glyphs.pixelSize()) + " " +
            hex(colour));
    }

    // Static, so that the table can word an expected glyph exactly as the sink does without having
    // a sink.
    static std::string glyphAt(char character, int x, int y, int size) {
        return std::string("glyph ") + character + " at " + std::to_string(x) + "," +
               std::to_string(y) + " size " + std::to_string(size);
    }

    std::vector<std::string> given;
};

// A picture of 20 x 10 logical pixels at the ratio, drawn on by draw.
struct FrontEndCase {
    const char* name;
    double ratio;
    std::function<void(PictureDrawing&)> draw;
    // What the sink is handed, in order; a glyph's ascender and advances are read from the font.
    std::function<std::vector<std::string>()> expected;
};

void PrintTo(const FrontEndCase& frontEnd, std::ostream* out) {
    *out << frontEnd.name;
}

class PictureFrontEnd : public testing::TestWithParam<FrontEndCase> {};

// The size is in device pixels: 12 for labels at ratio 1 and 18 at ratio 1.5.
const LabelGlyphs& glyphsAt(int size) {
    return LabelGlyphs::load(PictureDrawing::defaultLabelFontFile(), size);
}

int advanceOf(char character, int size) {
    return glyphsAt(size).outlineAt(LabelGlyphs::characterIndex(character)).advance;
}

const std::string foreground = hex(colours.foreground);

} // namespace

TEST_P(PictureFrontEnd, HandsItsSinkOnlyWhatIsToBePutDownInDevicePixels) {
    // The drawing works on this sink by reference, so the sink is declared first and outlives it.
    RecordingSink sink;
    PictureDrawing drawing({20, 10}, GetParam().ratio, colours,
                           PictureDrawing::defaultLabelFontFile(), sink);
    GetParam().draw(drawing);
    // expected is called here, when the case runs, so building the table does not need the font.
    EXPECT_EQ(sink.given, GetParam().expected());
}

INSTANTIATE_TEST_SUITE_P(
    Calls, PictureFrontEnd,
    testing::Values(
        FrontEndCase{"PointsInTheirColourOrTheForeground", 1,
                     [](PictureDrawing& drawing) {
                         // The call's colour has red in its lowest byte: 0x00FF8000 is red 0,
                         // green 0x80 and blue 0xFF, which the sink writes as #0080ff.
                         EXPECT_EQ(drawing.PSet(2, 3, 0x00FF8000U), platform::StatusOk);
                         // 19.4 and 9.4 round to the last column and row, 19 and 9. Without a
                         // colour the point takes the foreground.
                         EXPECT_EQ(drawing.PSet(19.4F, 9.4F, std::nullopt), platform::StatusOk);
                     },
                     [] {
                         return std::vector<std::string>{"point 2,3-3,4 #0080ff",
                                                         "point 19,9-20,10 " + foreground};
                     }},
        FrontEndCase{"PointsOutsideAreLeftOut", 1,
                     [](PictureDrawing& drawing) {
                         drawing.PSet(-1, 0, 255);
                         // Columns run from 0 to 19 and rows from 0 to 9, so 20 here and 10 in the
                         // next call are the first ones outside.
                         drawing.PSet(20, 0, 255);
                         drawing.PSet(0, 10, 255);
                         // -0.6 rounds to row -1. Cut off towards zero it would become row 0 and
                         // show.
                         drawing.PSet(0, -0.6F, 255);
                     },
                     [] { return std::vector<std::string>{}; }},
        FrontEndCase{"PointsAtRatioTwoCoverFourDevicePixels", 2,
                     [](PictureDrawing& drawing) { drawing.PSet(2, 3, 255); },
                     [] { return std::vector<std::string>{"point 4,6-6,8 #ff0000"}; }},
        FrontEndCase{"PointsAtRatioOneAndAHalfCoverTheirShare", 1.5,
                     [](PictureDrawing& drawing) {
                         // Both edges are multiplied by the ratio and rounded down: column 2
                         // covers 3 to 4.5 and becomes 3 to 4, row 3 covers 4.5 to 6 and becomes 4
                         // to 6. Pixels therefore differ in size, but neighbours meet without a
                         // gap.
                         drawing.PSet(2, 3, 255);
                         drawing.PSet(19, 9, 255);
                     },
                     [] {
                         // The picture is 30 x 15 device pixels; the last pixel is cut there.
                         return std::vector<std::string>{"point 3,4-4,6 #ff0000",
                                                         "point 28,13-30,15 #ff0000"};
                     }},
        FrontEndCase{
            "PointsBelowRatioOneNeverVanish", 0.5,
            [](PictureDrawing& drawing) {
                // Column 2 covers 1 to 1.5, which rounds down to an empty span, so it is widened
                // to one device pixel. Column 3 covers 1.5 to 2 and lands on the same one, and the
                // sink is handed both.
                drawing.PSet(2, 3, 255);
                drawing.PSet(3, 3, 255);
            },
            [] {
                return std::vector<std::string>{"point 1,1-2,2 #ff0000", "point 1,1-2,2 #ff0000"};
            }},
        FrontEndCase{"ScaleMapsTheCornersToTheOutermostPixels", 1,
                     [](PictureDrawing& drawing) {
                         // The first corner is the top left and the second the bottom right. The
                         // two units across are spread over 19 steps and not 20, so x = 1 falls on
                         // column 19, still inside the picture.
                         EXPECT_EQ(drawing.Scale(-1, 1, 1, -1), platform::StatusOk);
                         drawing.PSet(-1, 1, 255);
                         drawing.PSet(1, -1, 255);
                     },
                     [] {
                         return std::vector<std::string>{"point 0,0-1,1 #ff0000",
                                                         "point 19,9-20,10 #ff0000"};
                     }},
        FrontEndCase{"StraightLinesAreOneRunEach", 1,
                     [](PictureDrawing& drawing) {
                         // Both ends belong to a line: columns 1 to 6 make a run that ends before
                         // 7.
                         drawing.Line(1, 2, 6, 2);
                         // Drawn upwards, the line still gives a rectangle with its top above its
                         // bottom: rows 1 to 8 become 1 to 9.
                         drawing.Line(4, 8, 4, 1);
                     },
                     [] {
                         return std::vector<std::string>{"line 1,2-7,3 " + foreground,
                                                         "line 4,1-5,9 " + foreground};
                     }},
        FrontEndCase{"SlantedLinesGoRunByRun", 1,
                     [](PictureDrawing& drawing) { drawing.Line(0, 0, 5, 2); },
                     [] {
                         // The row is 2/5 of the column, rounded: columns 0 to 5 give 0, 0.4, 0.8,
                         // 1.2, 1.6 and 2, so each of the three rows gets a run of two columns.
                         return std::vector<std::string>{"line 0,0-2,1 " + foreground,
                                                         "line 2,1-4,2 " + foreground,
                                                         "line 4,2-6,3 " + foreground};
                     }},
        FrontEndCase{"LinesAreClippedToThePicture", 1,
                     [](PictureDrawing& drawing) {
                         drawing.Line(-5, 1, 30, 1);
                         // This line lies wholly above the picture, so the sink gets no run for
                         // it, not even an empty one.
                         drawing.Line(-5, -1, 30, -1);
                     },
                     [] { return std::vector<std::string>{"line 0,1-20,2 " + foreground}; }},
        FrontEndCase{"LinesAtRatioTwoAreTwiceAsThick", 2,
                     [](PictureDrawing& drawing) { drawing.Line(1, 2, 6, 2); },
                     [] { return std::vector<std::string>{"line 2,4-14,6 " + foreground}; }},
        FrontEndCase{"LabelsStartWhereThePointWasEvenOutside", 1,
                     [](PictureDrawing& drawing) {
                         // The point is outside and not handed on, but it still moves the position
                         // at which the label starts.
                         drawing.PSet(-3, 4, 255);
                         drawing.Print(-12);
                     },
                     [] {
                         // The position is the top of the label, and glyphs are placed by their
                         // baseline, one ascender lower.
                         const int baseline = 4 + glyphsAt(12).ascender();
                         // A glyph starts where the advance of the one before it ends, and glyphs
                         // to the left of the picture are handed on as well.
                         const int one = -3 + advanceOf('-', 12);
                         const int two = one + advanceOf('1', 12);
                         return std::vector<std::string>{
                             RecordingSink::glyphAt('-', -3, baseline, 12) + " " + foreground,
                             RecordingSink::glyphAt('1', one, baseline, 12) + " " + foreground,
                             RecordingSink::glyphAt('2', two, baseline, 12) + " " + foreground};
                     }},
        FrontEndCase{"LabelsStartWhereTheLineEnded", 1,
                     [](PictureDrawing& drawing) {
                         // The position becomes the line's end point 4,1, not the edge 5 at which
                         // its run stops.
                         drawing.Line(0, 1, 4, 1);
                         drawing.Print(7);
                     },
                     [] {
                         return std::vector<std::string>{
                             "line 0,1-5,2 " + foreground,
                             RecordingSink::glyphAt('7', 4, 1 + glyphsAt(12).ascender(), 12) + " " +
                                 foreground};
                     }},
        FrontEndCase{"LabelsAtRatioOneAndAHalfAreLaidOutInDevicePixels", 1.5,
                     [](PictureDrawing& drawing) {
                         // -3 times 1.5 is -4.5, which becomes -5; cut off towards zero it would
                         // be -4. The label's 12 pixels grow to 18 in the same way, and its
                         // ascender is taken at that size.
                         drawing.PSet(-3, -3, 255);
                         drawing.Print(0);
                     },
                     [] {
                         // Rounded down, also where the position is negative.
                         return std::vector<std::string>{
                             RecordingSink::glyphAt('0', -5, -5 + glyphsAt(18).ascender(), 18) +
                             " " + foreground};
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureFrontEnd, FailedCallsReportTheirStatusAndHandOnNothing) {
    RecordingSink sink;
    PictureDrawing drawing({20, 10}, 1, colours, PictureDrawing::defaultLabelFontFile(), sink);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // The first scale has no width and the second no height, and either would leave nothing to
    // divide by.
    EXPECT_EQ(drawing.Scale(1, 1, 1, 5), picture::StatusEmptyScale);
    EXPECT_EQ(drawing.Scale(1, 3, 4, 3), picture::StatusEmptyScale);
    EXPECT_EQ(drawing.PSet(nan, 1, 255), picture::StatusBadCoordinate);
    // One bad number at either end is enough to refuse the whole line, so no part of it is drawn
    // up to the good end.
    EXPECT_EQ(drawing.Line(0, 0, 1, infinity), picture::StatusBadCoordinate);
    EXPECT_EQ(drawing.Line(-infinity, 0, 1, 1), picture::StatusBadCoordinate);
    // A failed call moved neither the scale nor the position.
    drawing.PSet(2, 3, 255);
    // The position must stay at 2,3 from the call before, which the label printed next makes
    // visible.
    EXPECT_EQ(drawing.PSet(nan, nan, 255), picture::StatusBadCoordinate);
    drawing.Print(1);
    EXPECT_EQ(sink.given, (std::vector<std::string>{
                              "point 2,3-3,4 #ff0000",
                              RecordingSink::glyphAt('1', 2, 3 + glyphsAt(12).ascender(), 12) +
                                  " " + foreground}));

    // One side of zero or less is enough to leave no image, whatever the other side is.
    for (const PixelSize empty : {PixelSize{0, 0}, {5, 0}, {-3, 4}}) {
        RecordingSink nothing;
        PictureDrawing noImage(empty, 1, colours, PictureDrawing::defaultLabelFontFile(), nothing);
        EXPECT_TRUE(noImage.deviceSize().isEmpty());
        EXPECT_EQ(noImage.Scale(-9, 9, 9, -9), picture::StatusNoImage);
        EXPECT_EQ(noImage.PSet(0, 0, 255), picture::StatusNoImage);
        EXPECT_EQ(noImage.Line(0, 0, 1, 1), picture::StatusNoImage);
        // Print reports its failure by raising an error, where the other calls return a status.
        expectRuntimeError([&noImage] { noImage.Print(3); },
                           platform::ErrorNumber::DrawingCallFailed,
                           "Drawing call Print failed: the drawing area has no image");
        EXPECT_TRUE(nothing.given.empty());
    }
    RecordingSink nothing;
    // The logical size is good here, but a ratio of 0 leaves no device pixels to draw on.
    PictureDrawing noRatio({20, 10}, 0, colours, PictureDrawing::defaultLabelFontFile(), nothing);
    EXPECT_EQ(noRatio.PSet(0, 0, 255), picture::StatusNoImage);
}

TEST(PictureFrontEnd, ReportsAFontItCannotReadAtThePrintThatNeedsIt) {
    const std::string missingFont = "/usr/share/fonts/truetype/dejavu/NoSuchLabelFont.ttf";
    RecordingSink sink;
    PictureDrawing drawing({20, 10}, 1, colours, missingFont, sink);
    // Preparing the labels must not raise the font's error: a drawing that never prints has no
    // need of the font, and the point after this call still succeeds.
    drawing.prepareLabels();
    EXPECT_EQ(drawing.PSet(1, 1, 255), platform::StatusOk);
    expectRuntimeError([&drawing] { drawing.Print(3); }, platform::ErrorNumber::CannotReadFile,
                       "Cannot read the label font '" + missingFont +
                           "': No such file or directory");
    // The failed Print hands on no glyph, and the point set before it stays.
    EXPECT_EQ(sink.given, std::vector<std::string>{"point 1,1-2,2 #ff0000"});
}
