/*
 * Checks the drawing area by calling Scale, PSet, Line and Print on small canvases and reading the
 * resulting device pixels back. Positions and sizes are worked out again in the helpers here, so
 * an expected value does not come from the canvas under test. Most label checks take a copy of the
 * pixels, print, and compare, which makes the order of copy and call part of the test. Two
 * parameterised suites repeat one body over line slopes and over ratios of device to logical
 * pixels.
 */
#include "picture/Canvas.h"
#include "picture/LabelGlyphs.h"
#include "tests/support/ErrorExpectations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

using picture::Canvas;
using picture::Rgb;
using platform::PixelPoint;
using platform::PixelRect;

namespace {

constexpr picture::CanvasColours colours{picture::White, picture::Black};

std::vector<Rgb> pixelsOf(const Canvas& canvas) {
    // The width is widened before multiplying, so the product is worked out in std::size_t and not
    // in int.
    const platform::PixelSize size = canvas.deviceSize();
    return {canvas.pixels(), canvas.pixels() + std::size_t(size.width) * size.height};
}

// Into a copy kept from before, which saves the time of fresh pages on a large picture.
void copyPixels(const Canvas& canvas, std::vector<Rgb>& copy) {
    const platform::PixelSize size = canvas.deviceSize();
    copy.assign(canvas.pixels(), canvas.pixels() + std::size_t(size.width) * size.height);
}

// The box around the device pixels that differ from an earlier copy of the picture.
PixelRect changedSince(const std::vector<Rgb>& before, const Canvas& canvas) {
    // The box starts inside out, so the first differing pixel sets all four edges through min and
    // max. Right and bottom are exclusive: a single change at column 3, row 4 gives {3, 4, 4, 5}.
    PixelRect box{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 0, 0};
    const int width = canvas.deviceSize().width;
    for (std::size_t index = 0; index < before.size(); ++index) {
        if (canvas.pixels()[index] != before[index]) {
            // Pixels are stored row by row: with a width of 20, index 45 is column 5 of row 2.
            const int column = int(index % std::size_t(width));
            const int row = int(index / std::size_t(width));
            box = {std::min(box.left, column), std::min(box.top, row),
                   std::max(box.right, column + 1), std::max(box.bottom, row + 1)};
        }
    }
    // Without a difference the box still holds its inside-out start values, so a plain empty
    // rectangle is returned instead.
    return box.isEmpty() ? PixelRect{} : box;
}

// The logical pixels drawn in the foreground on a canvas of ratio 1.
std::vector<PixelPoint> foregroundPixels(const Canvas& canvas) {
    // The result is in row order, not in the order of drawing, so a caller that follows a line has
    // to sort it.
    std::vector<PixelPoint> pixels;
    for (int row = 0; row < canvas.deviceSize().height; ++row) {
        for (int column = 0; column < canvas.deviceSize().width; ++column) {
            if (canvas.pixel(column, row) == colours.foreground) {
                pixels.push_back({column, row});
            }
        }
    }
    return pixels;
}

} // namespace

// The colour 0x00FF8000 holds blue FF, green 80 and red 00 from its high byte down. The second
// point shows that coordinates round to the nearest pixel, (3.4, 3.6) to (3, 4), and that a
// missing colour means the foreground. Reading all 25 pixels also proves that the neighbours stay
// untouched.
TEST(CanvasPoints, DecodeTheColourAsBlueGreenRedAndCoverOnlyTheirPixel) {
    Canvas canvas({5, 5}, 1, colours);
    ASSERT_EQ(canvas.deviceSize(), (platform::PixelSize{5, 5}));
    // Before any Scale a user unit is one pixel.
    EXPECT_EQ(canvas.PSet(1, 2, 0x00FF8000U), platform::StatusOk);
    EXPECT_EQ(canvas.PSet(3.4F, 3.6F, std::nullopt), platform::StatusOk);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const Rgb expected = column == 1 && row == 2   ? picture::rgb(0x00, 0x80, 0xFF)
                                 : column == 3 && row == 4 ? colours.foreground
                                                           : colours.background;
            EXPECT_EQ(canvas.pixel(column, row), expected) << column << "," << row;
        }
    }
}

// At ratio 2 the logical pixel (3, 4) covers device columns 6 and 7 and rows 8 and 9.
TEST(CanvasPoints, CoverTheirShareOfDevicePixels) {
    Canvas canvas({10, 10}, 2, colours);
    ASSERT_EQ(canvas.deviceSize(), (platform::PixelSize{20, 20}));
    canvas.PSet(3, 4, 255);
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 20; ++column) {
            const bool inBlock = column / 2 == 3 && row / 2 == 4;
            // Comparing two truth values checks both sides at once: red inside the block, and not
            // red outside it.
            EXPECT_EQ(canvas.pixel(column, row) == picture::PureRed, inBlock)
                << column << "," << row;
        }
    }
}

// Scale takes the left, top, right and bottom user coordinates. Here 18 units span the 18 steps
// between 19 pixels, so a point lands on column x + 9 and row 9 - y.
TEST(CanvasScale, PutsTheCornersOnTheOutermostPixelsAndClipsWhatFallsOutside) {
    Canvas canvas({19, 19}, 1, colours);
    ASSERT_EQ(canvas.Scale(-9, 9, 9, -9), platform::StatusOk);
    canvas.PSet(-9, 9, 255);
    canvas.PSet(9, -9, 255);
    canvas.PSet(0, 0, 255);
    const std::vector<Rgb> before = pixelsOf(canvas);
    // These two map just past the last pixel, 18: x = 10 gives column 19, and y = -9.6 gives row
    // 18.6, which rounds to 19. Clipping is not an error, so the status stays StatusOk.
    EXPECT_EQ(canvas.PSet(10, 0, 255), platform::StatusOk);
    EXPECT_EQ(canvas.PSet(0, -9.6F, 255), platform::StatusOk);
    EXPECT_EQ(pixelsOf(canvas), before);
    EXPECT_EQ(canvas.pixel(0, 0), picture::PureRed);
    EXPECT_EQ(canvas.pixel(18, 18), picture::PureRed);
    EXPECT_EQ(canvas.pixel(9, 9), picture::PureRed);

    // Only the part inside the area is drawn of a line that reaches past it.
    EXPECT_EQ(canvas.Line(-20, 0, 20, 0), platform::StatusOk);
    for (int column = 0; column < 19; ++column) {
        EXPECT_EQ(canvas.pixel(column, 9), colours.foreground) << column;
        EXPECT_EQ(canvas.pixel(column, 8), colours.background) << column;
    }
}

// The label's top-left corner lies at the position the last call moved to, even off the area.
TEST(CanvasPosition, IsWhereThePointOrTheLineEndedAlsoOffTheArea) {
    Canvas canvas({60, 40}, 1, colours);
    canvas.Line(2, 30, 20, 10);
    // Taken after the line is drawn, so that only the label counts as a change. The line runs up
    // and to the right, which tells its end (20, 10) apart from its start (2, 30).
    std::vector<Rgb> before = pixelsOf(canvas);
    canvas.Print(8);
    const PixelRect label = changedSince(before, canvas);
    ASSERT_FALSE(label.isEmpty());
    EXPECT_GE(label.left, 20);
    EXPECT_GE(label.top, 10);
    EXPECT_LE(label.right, 20 + picture::LabelPixelSize);
    EXPECT_LE(label.bottom, 10 + picture::LabelPixelSize);

    // A point off the area draws nothing but still moves the position, so the label that follows
    // is off the area too and leaves the picture as it was.
    canvas.PSet(-100, -100, 255);
    before = pixelsOf(canvas);
    canvas.Print(-32768);
    EXPECT_EQ(pixelsOf(canvas), before);
}

// Each look also resets the record, so a second one without drawing in between is empty. The
// rectangle is in device pixels with exclusive right and bottom edges: at ratio 2 the point (3, 4)
// gives {6, 8, 8, 10}.
TEST(CanvasChanges, AreTheDevicePixelsTouchedSinceTheLastLook) {
    Canvas canvas({10, 10}, 2, colours);
    EXPECT_TRUE(canvas.takeChangedDeviceRect().isEmpty());
    canvas.PSet(3, 4, 255);
    EXPECT_EQ(canvas.takeChangedDeviceRect(), (PixelRect{6, 8, 8, 10}));
    EXPECT_TRUE(canvas.takeChangedDeviceRect().isEmpty());
    canvas.PSet(1, 1, std::nullopt);
    canvas.Line(5, 9, 8, 6);
    // The union of both calls: the point (1, 1) starts at device pixel 2, and the line reaches
    // column 8 and row 9, which end at 18 and 20.
    EXPECT_EQ(canvas.takeChangedDeviceRect(), (PixelRect{2, 2, 18, 20}));
    canvas.PSet(-1, 10, 255);
    EXPECT_TRUE(canvas.takeChangedDeviceRect().isEmpty());
    // The point gives the left and top edges, 14 and 0, but ends at row 2. A bottom beyond 10 can
    // therefore only come from the label, whose right edge is cut at the area's width of 20.
    canvas.PSet(7, 0, 255);
    canvas.Print(-5);
    const PixelRect label = canvas.takeChangedDeviceRect();
    EXPECT_EQ(label.left, 14);
    EXPECT_EQ(label.top, 0);
    EXPECT_LE(label.right, 20);
    EXPECT_GT(label.bottom, 10);
}

TEST(CanvasFailures, ReportAFailedStatusOrRaiseInPrint) {
    Canvas canvas({10, 10}, 1, colours);
    // A scale is refused when either axis has no extent: first x runs from 1 to 1, then y from 3
    // to 3.
    EXPECT_EQ(canvas.Scale(1, 1, 1, 5), picture::StatusEmptyScale);
    EXPECT_EQ(canvas.Scale(1, 3, 4, 3), picture::StatusEmptyScale);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    EXPECT_EQ(canvas.PSet(nan, 1, 255), picture::StatusBadCoordinate);
    EXPECT_EQ(canvas.Line(0, 0, 1, infinity), picture::StatusBadCoordinate);
    EXPECT_EQ(canvas.Line(-infinity, 0, 1, 1), picture::StatusBadCoordinate);
    // Refused calls must not leave a changed area behind.
    EXPECT_TRUE(canvas.takeChangedDeviceRect().isEmpty());

    // Zero or negative in either dimension means no image. Constructing such a canvas succeeds;
    // the calls on it then report it, by status or, in Print, by raising.
    for (const platform::PixelSize empty : {platform::PixelSize{0, 0}, {5, 0}, {-3, 4}}) {
        Canvas noImage(empty, 1.5, colours);
        EXPECT_TRUE(noImage.deviceSize().isEmpty());
        EXPECT_EQ(noImage.Scale(-9, 9, 9, -9), picture::StatusNoImage);
        EXPECT_EQ(noImage.PSet(0, 0, 255), picture::StatusNoImage);
        EXPECT_EQ(noImage.Line(0, 0, 1, 1), picture::StatusNoImage);
        expectRuntimeError([&noImage] { noImage.Print(3); },
                           platform::ErrorNumber::DrawingCallFailed,
                           "Drawing call Print failed: the drawing area has no image");
    }

    const std::string missingFont = "/usr/share/fonts/truetype/dejavu/NoSuchLabelFont.ttf";
    // Construction lies outside the expected error, so a missing font must only be reported once a
    // label is printed.
    Canvas withoutFont({10, 10}, 1, colours, missingFont);
    expectRuntimeError(
        [&withoutFont] { withoutFont.Print(3); }, platform::ErrorNumber::CannotReadFile,
        "Cannot read the label font '" + missingFont + "': No such file or directory");
}

namespace {

struct SlantedLine {
    const char* name;
    PixelPoint from;
    PixelPoint to;
};

// GoogleTest finds this through the parameter's namespace and shows the name in failure messages
// instead of raw bytes.
void PrintTo(const SlantedLine& line, std::ostream* out) {
    *out << line.name;
}

class CanvasSlantedLine : public testing::TestWithParam<SlantedLine> {};

} // namespace

// One pixel for each step along the longer axis, never more than half a pixel off the exact line.
TEST_P(CanvasSlantedLine, RunsConnectedFromEndToEnd) {
    const SlantedLine line = GetParam();
    // No Scale is set, so user units are pixels. The ends of each case lie within 0 to 29, so that
    // clipping removes nothing.
    Canvas canvas({30, 30}, 1, colours);
    ASSERT_EQ(
        canvas.Line(float(line.from.x), float(line.from.y), float(line.to.x), float(line.to.y)),
        platform::StatusOk);
    std::vector<PixelPoint> pixels = foregroundPixels(canvas);
    const int across = line.to.x - line.from.x;
    const int down = line.to.y - line.from.y;
    // Picks the axis that gains one pixel per step. A tie, as in Diagonal, counts as not steep.
    // The ends of a case must differ, or the exact position below would divide zero by zero.
    const bool steep = std::abs(down) > std::abs(across);
    // Along the line from its first end.
    const auto progress = [&](PixelPoint pixel) {
        // The sign makes progress grow from the first end whatever the direction: ShallowBackwards
        // goes from x = 25 to x = 1, which gives 0 to 24.
        return steep ? (pixel.y - line.from.y) * (down < 0 ? -1 : 1)
                     : (pixel.x - line.from.x) * (across < 0 ? -1 : 1);
    };
    std::sort(pixels.begin(), pixels.end(),
              [&](PixelPoint a, PixelPoint b) { return progress(a) < progress(b); });
    ASSERT_EQ(pixels.size(), std::size_t(std::max(std::abs(across), std::abs(down)) + 1));
    EXPECT_EQ(pixels.front(), line.from);
    EXPECT_EQ(pixels.back(), line.to);
    for (std::size_t step = 0; step < pixels.size(); ++step) {
        const PixelPoint pixel = pixels[step];
        // Together with the count above, this rules out gaps and doubled pixels along the longer
        // axis.
        EXPECT_EQ(progress(pixel), int(step));
        // For Shallow at x = 7 the exact row is 3 + 5 * 9 / 25 = 4.8, so only row 5 is within half
        // a pixel.
        const double exact = steep ? line.from.x + double(pixel.y - line.from.y) * across / down
                                   : line.from.y + double(pixel.x - line.from.x) * down / across;
        EXPECT_LE(std::abs((steep ? pixel.x : pixel.y) - exact), 0.5) << pixel.x << "," << pixel.y;
    }
}

// The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Slopes, CanvasSlantedLine,
                         testing::Values(SlantedLine{"Shallow", {2, 3}, {27, 12}},
                                         SlantedLine{"Steep", {4, 1}, {9, 28}},
                                         SlantedLine{"ShallowBackwards", {25, 20}, {1, 5}},
                                         SlantedLine{"SteepUpwards", {20, 29}, {11, 0}},
                                         SlantedLine{"Diagonal", {0, 29}, {29, 0}}),
                         [](const auto& line) { return std::string(line.param.name); });

namespace {

struct RatioCase {
    const char* name;
    double ratio;
};

void PrintTo(const RatioCase& ratio, std::ostream* out) {
    *out << ratio.name;
}

// The device pixels [first, end) that a logical pixel covers along one axis: its share, but at
// least one.
struct Span {
    int first;
    int end;
};

// At ratio 1.25 logical pixel 3 covers [3, 5), while pixel 0 covers just [0, 1). At 0.3 pixels 0
// and 1 both fall on [0, 1), since the minimum of one lets neighbours share a device pixel.
Span spanOf(int logical, double ratio) {
    const int first = int(std::floor(logical * ratio));
    return {first, std::max(first + 1, int(std::floor((logical + 1) * ratio)))};
}

// Where Scale(-9, 9, 9, -9) puts a point on a 701 x 501 area.
int columnOf(double x) {
    // The 701 columns have 700 steps between them for 18 units, so x = 0 gives column 350 and x =
    // 9 gives 700.
    return int(std::lround((x + 9) * 700 / 18));
}
int rowOf(double y) {
    return int(std::lround((9 - y) * 500 / 18));
}

// Returns a count so that a large area needs one expectation, not one per pixel. The spans are not
// clipped here and must lie within the canvas.
int mismatches(const Canvas& canvas, Span columns, Span rows, Rgb expected) {
    int count = 0;
    for (int row = rows.first; row < rows.end; ++row) {
        for (int column = columns.first; column < columns.end; ++column) {
            count += canvas.pixel(column, row) != expected;
        }
    }
    return count;
}

class CanvasAtRatio : public testing::TestWithParam<RatioCase> {
  protected:
    double ratio() const { return GetParam().ratio; }
    Span columns(int logical) const { return spanOf(logical, ratio()); }
    Span rows(int logical) const { return spanOf(logical, ratio()); }

    // The label's ink lies right of and below the tick, within a label's height, and printing it
    // again changes nothing.
    void expectLabelAtTick(Canvas& canvas, platform::Integer tick, float x, float y) {
        SCOPED_TRACE("label " + std::to_string(tick));
        // Moves the position to the tick before the copy is taken, so the point itself is not
        // counted as ink. A failed ASSERT leaves only this helper; the caller goes on with the
        // next tick.
        ASSERT_EQ(canvas.PSet(x, y, std::nullopt), platform::StatusOk);
        copyPixels(canvas, before_);
        canvas.Print(tick);
        copyPixels(canvas, printed_);
        // The second print starts from the same position only if the first left it there, and its
        // pixels must not build up on the earlier ones.
        canvas.Print(tick);
        EXPECT_TRUE(std::equal(printed_.begin(), printed_.end(), canvas.pixels()));
        const PixelRect ink = changedSince(before_, canvas);
        ASSERT_FALSE(ink.isEmpty());
        // The label's height in device pixels, rounded and at least 1, from which the bounds below
        // are derived.
        const int size = std::max(1, int(std::lround(picture::LabelPixelSize * ratio())));
        const int left = columns(columnOf(x)).first;
        const int top = rows(rowOf(y)).first;
        EXPECT_GE(ink.left, left);
        EXPECT_LE(ink.right, left + 2 * size);
        EXPECT_GE(ink.top, top);
        EXPECT_LE(ink.bottom, top + size + 1);
        // The glyphs grow with the ratio, so that a label keeps its size on the screen.
        EXPECT_GE(ink.bottom - ink.top, size / 2);
    }

  private:
    // Members rather than locals, so the storage is reused from tick to tick: at ratio 3 the
    // picture has 2103 x 1503 pixels.
    std::vector<Rgb> before_;
    std::vector<Rgb> printed_;
};

} // namespace

TEST_P(CanvasAtRatio, DrawsAxesPointsAndLabelsOnEveryDevicePixelTheyCover) {
    Canvas canvas({701, 501}, ratio(), colours);
    // The device size rounds up: at ratio 1.25, 701 x 501 becomes 877 x 627.
    ASSERT_EQ(canvas.deviceSize(),
              (platform::PixelSize{int(std::ceil(701 * ratio())), int(std::ceil(501 * ratio()))}));
    ASSERT_EQ(canvas.Scale(-9, 9, 9, -9), platform::StatusOk);
    ASSERT_EQ(canvas.Line(-9, 0, 9, 0), platform::StatusOk);
    ASSERT_EQ(canvas.Line(0, 9, 0, -9), platform::StatusOk);

    // Both axes run through the centre from one edge of the area to the other, one logical pixel
    // wide.
    const Span centreRows = rows(250);
    const Span centreColumns = columns(350);
    // The axis is checked up to the end of the last logical pixel, not up to the device width. At
    // ratio 1.25 that end is 876, one short of the 877 columns.
    EXPECT_EQ(mismatches(canvas, {0, columns(700).end}, centreRows, colours.foreground), 0);
    EXPECT_EQ(mismatches(canvas, centreColumns, {0, rows(500).end}, colours.foreground), 0);
    // The rows just above and below are read at column 0, far from the other axis, which would be
    // foreground there too.
    EXPECT_EQ(
        mismatches(canvas, {0, 1}, {centreRows.first - 1, centreRows.first}, colours.background),
        0);
    EXPECT_EQ(mismatches(canvas, {0, 1}, {centreRows.end, centreRows.end + 1}, colours.background),
              0);
    EXPECT_EQ(
        mismatches(canvas, {centreColumns.end, centreColumns.end + 1}, {0, 1}, colours.background),
        0);

    // Every point covers all its device pixels, however few. The points lie well off the
    // halves between pixels, where rounding would decide.
    int point = 0;
    for (float x = -8.8F; x < 9; x += 0.6F, ++point) {
        const float y = x / 3 + 0.25F;
        // Each point gets its own colour, so one that was not drawn cannot pass on the colour of
        // an earlier point. Each is checked at once, before anything later can cover it.
        const platform::Colour colour = platform::Colour(0x10 + point);
        ASSERT_EQ(canvas.PSet(x, y, colour), platform::StatusOk);
        EXPECT_EQ(mismatches(canvas, columns(columnOf(x)), rows(rowOf(y)),
                             picture::rgbFromColour(colour)),
                  0)
            << x << "," << y;
    }

    // The labels as a plot prints them; those of the last tick of each axis lie off the area.
    for (platform::Integer tick = -9; tick <= 8; ++tick) {
        expectLabelAtTick(canvas, tick, tick, 0);
    }
    for (platform::Integer tick = 9; tick >= -8; --tick) {
        // The first loop has already printed 0 at the origin. Printing it again would change no
        // pixel, and the helper would fail for lack of ink.
        if (tick != 0) {
            expectLabelAtTick(canvas, tick, 0, tick);
        }
    }
}

// Ratios below 1 make logical pixels share device pixels, fractional ones above 1 give them uneven
// widths, and whole ones give equal blocks.
INSTANTIATE_TEST_SUITE_P(Ratios, CanvasAtRatio,
                         testing::Values(RatioCase{"ThreeTenths", 0.3}, RatioCase{"Half", 0.5},
                                         RatioCase{"One", 1}, RatioCase{"OneAndAQuarter", 1.25},
                                         RatioCase{"OneAndAHalf", 1.5}, RatioCase{"Two", 2},
                                         RatioCase{"Three", 3}),
                         [](const auto& ratio) { return std::string(ratio.param.name); });
