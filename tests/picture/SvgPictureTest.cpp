/*
 * Draws on an SvgPicture and checks the text of its document, in part against a Canvas given the
 * same calls. Small string helpers take the document apart into tags and attributes, with just
 * enough SVG for what these tests look at. Lines and points are compared by painting the
 * document's rectangles into a pixel array, with Print calls held back, while labels are compared
 * by the box their ink covers. Exact strings check the form of the output, and a table of calls
 * checks the statuses returned for bad scales, bad coordinates and empty pictures.
 */
#include "picture/SvgPicture.h"
#include "picture/Canvas.h"
#include "picture/LabelGlyphs.h"
#include "plot/Plot.h"
#include "tests/support/ErrorExpectations.h"
#include "tests/support/HandingOnArea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

using picture::Canvas;
using picture::LabelGlyphs;
using picture::Rgb;
using picture::SvgPicture;
using platform::DrawingArea;
using platform::PixelSize;

namespace {

// With a scale from -9 to 9 both odd sides have a middle pixel for 0: column 350 and row 250,
// which the expected strings below rely on.
const PixelSize picGraph{701, 501};

// Each call plots into a new picture, so two results can be compared to show that the document is
// repeatable.
std::string plotDocument() {
    SvgPicture picture(picGraph, {});
    platform::clearFloatingPointFlags();
    plot::PlotGraph(picture);
    return picture.document();
}

std::size_t occurrences(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    // The search resumes one character on, not after the piece, so overlapping matches count as
    // well.
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        ++count;
    }
    return count;
}

// The value of the attribute in an element's text, empty when it has none.
std::string attribute(const std::string& element, const std::string& name) {
    // The leading space keeps a short name from matching the end of a longer one: "d" must not
    // find id="...".
    const std::string start = " " + name + "=\"";
    const auto at = element.find(start);
    if (at == std::string::npos) {
        return {};
    }
    const auto from = at + start.size();
    return element.substr(from, element.find('"', from) - from);
}

// Every element of the document, as its text from '<' to '>'.
std::vector<std::string> elements(const std::string& document) {
    std::vector<std::string> found;
    for (auto at = document.find('<'); at != std::string::npos; at = document.find('<', at + 1)) {
        // A tag without '>' yields the rest of the document: npos + 1 wraps to 0, and the huge
        // count left after subtracting at is cut to the text's end. tagStructureFault then sees
        // that the last character is not '>'.
        found.push_back(document.substr(at, document.find('>', at) + 1 - at));
    }
    return found;
}

// Empty when every tag is closed in order, with its attributes quoted; else what is wrong.
std::string tagStructureFault(const std::string& document) {
    // Names of the tags still open, innermost last. A closing tag must match the last one, and a
    // tag ending in "/>" is never pushed.
    std::vector<std::string> open;
    for (const std::string& element : elements(document)) {
        if (element.back() != '>' || occurrences(element, "\"") % 2 != 0) {
            return "malformed " + element;
        }
        const bool closing = element[1] == '/';
        // Starting at 2 skips the slash of a closing tag, and still finds the end of a one-letter
        // name: in "<g>" it is the '>' at 2.
        const auto nameEnd = element.find_first_of(" />", 2);
        const std::string name = element.substr(closing ? 2 : 1, nameEnd - (closing ? 2 : 1));
        if (closing) {
            if (open.empty() || open.back() != name) {
                return "unexpected " + element;
            }
            open.pop_back();
        } else if (element[element.size() - 2] != '/') {
            open.push_back(name);
        }
    }
    return open.empty() ? "" : "unclosed <" + open.back() + ">";
}

// A picture as a viewer shows the document's rectangles: the background, then each path of
// "M x y h w v h h -w z" rectangles in its fill, in document order. Glyph outlines are left out.
void drawRectangles(const std::string& document, PixelSize size, std::vector<Rgb>& pixels) {
    // The result goes through a parameter because GoogleTest's ASSERT macros need a function that
    // returns void. A failure leaves the pixels half painted, so the caller has to check for one.
    pixels.assign(std::size_t(size.width * size.height), 0);
    for (const std::string& element : elements(document)) {
        const std::string fill = attribute(element, "fill");
        // Paths without a fill of their own are skipped, and so are groups, whose fill is not that
        // of a rectangle.
        if (fill.empty() || element.starts_with("<g")) {
            continue;
        }
        // The digits after '#' are read as hexadecimal RRGGBB. Black supplies any bits above those
        // 24, as the result is compared with Canvas pixels.
        const Rgb colour = picture::Black | Rgb(std::strtoul(fill.c_str() + 1, nullptr, 16));
        if (element.starts_with("<rect")) {
            // A rect is taken to be the background and covers everything, whatever its position
            // and size say.
            std::fill(pixels.begin(), pixels.end(), colour);
            continue;
        }
        const std::string path = attribute(element, "d");
        for (auto at = path.find('M'); at != std::string::npos; at = path.find('M', at + 1)) {
            int left = 0, top = 0, width = 0, height = 0, back = 0;
            // "M0 250h701v1h-701z" gives left 0, top 250, width 701, height 1 and back -701. The
            // way back must undo the width, or the outline is no rectangle.
            ASSERT_EQ(std::sscanf(path.c_str() + at, "M%d %dh%dv%dh%dz", &left, &top, &width,
                                  &height, &back),
                      5)
                << path.substr(at, 40);
            ASSERT_EQ(back, -width);
            for (int row = top; row < top + height; ++row) {
                for (int column = left; column < left + width; ++column) {
                    ASSERT_TRUE(column >= 0 && row >= 0 && column < size.width && row < size.height)
                        << "outside the picture: " << column << ", " << row;
                    // Later rectangles overwrite earlier ones, so the order of paths in the
                    // document decides the colour where they overlap.
                    pixels[std::size_t(row * size.width + column)] = colour;
                }
            }
        }
    }
}

// Hands on every call but Print, so that the pixels of points and lines can be compared alone.
class WithoutLabels final : public HandingOnArea {
  public:
    using HandingOnArea::HandingOnArea;
    // Labels become glyph outlines, which drawRectangles cannot paint, so both the canvas and the
    // document have to go without them.
    void Print(platform::Integer) override {}
};

struct Drawing {
    const char* name;
    PixelSize size;
    // Called once for the canvas and once for the SVG picture, so it must make the same calls each
    // time.
    std::function<void(DrawingArea&)> draw;
};

void PrintTo(const Drawing& drawing, std::ostream* out) {
    *out << drawing.name;
}

class SvgPixels : public testing::TestWithParam<Drawing> {};

} // namespace

TEST(SvgPicture, WritesAPlotAsACompactWellFormedDocumentTheSameEachTime) {
    const std::string document = plotDocument();
    EXPECT_TRUE(document.starts_with(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "width=\"701\" height=\"501\" viewBox=\"0 0 701 501\">\n"))
        << document.substr(0, 200);
    EXPECT_TRUE(document.ends_with("</svg>\n"));
    EXPECT_EQ(tagStructureFault(document), "");
    EXPECT_LT(document.size(), 64U * 1024U);
    EXPECT_EQ(plotDocument(), document);
    // The curve is red; the tick points are the foreground's.
    EXPECT_EQ(occurrences(document, "fill=\"#ff0000\""), 1U);
    EXPECT_EQ(occurrences(document, "<path shape-rendering=\"crispEdges\" fill=\"#000000\""), 2U);
}

TEST(SvgPicture, DefinesEachCharacterOnceAndPlacesOneUseForEachCharacterPrinted) {
    const std::string document = plotDocument();
    for (const char* character = LabelGlyphs::Characters; *character != '\0'; ++character) {
        // The minus sign goes by a word in the document's ids, while a digit stands for itself.
        const std::string id = *character == '-' ? "minus" : std::string(1, *character);
        EXPECT_EQ(occurrences(document, "id=\"glyph-" + id + "\""), 1U) << *character;
    }
    // -9 to 9 on both axes: nine two-character labels and ten of one, twice.
    EXPECT_EQ(occurrences(document, "<use "), 2U * (9 * 2 + 10));
    // Every use must point at a glyph: 56 of each, from 18 characters for -9 to -1 and 10 for 0 to
    // 9, on two axes.
    EXPECT_EQ(occurrences(document, "<use "), occurrences(document, "xlink:href=\"#glyph-"));
}

TEST(SvgPicture, DrawsAStraightLineAsOneRectangle) {
    SvgPicture picture(picGraph, {});
    picture.Scale(-9, 9, 9, -9);
    picture.Line(-9, 0, 9, 0);
    // The ends lie far beyond the scale, yet the rectangle expected is cut to the picture's 501
    // rows. Both lines share a colour and so one path.
    picture.Line(0, 100, 0, -100);
    const std::string document = picture.document();
    EXPECT_NE(document.find("d=\"M0 250h701v1h-701zM350 0h1v501h-1z\""), std::string::npos)
        << document;
}

TEST_P(SvgPixels, AreTheCanvasPixels) {
    const Drawing& drawing = GetParam();
    Canvas canvas(drawing.size, 1, {});
    SvgPicture picture(drawing.size, {});
    WithoutLabels canvasCalls(canvas);
    WithoutLabels pictureCalls(picture);
    platform::clearFloatingPointFlags();
    drawing.draw(canvasCalls);
    drawing.draw(pictureCalls);
    std::vector<Rgb> drawn;
    drawRectangles(picture.document(), drawing.size, drawn);
    // A fatal failure inside drawRectangles returns only from that function; without this check
    // the comparison would go on with unfinished pixels.
    ASSERT_FALSE(HasFatalFailure());
    int differing = 0;
    for (int row = 0; row < drawing.size.height; ++row) {
        for (int column = 0; column < drawing.size.width; ++column) {
            const Rgb expected = canvas.pixel(column, row);
            const Rgb actual = drawn[std::size_t(row * drawing.size.width + column)];
            // The counter moves only for a pixel that differs, since && stops before it otherwise.
            // The first five are reported one by one, and all of them are counted.
            if (expected != actual && differing++ < 5) {
                ADD_FAILURE() << "at " << column << ", " << row << ": canvas " << std::hex
                              << expected << ", document " << actual;
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

namespace {

// On the 31 by 21 picture one unit is one pixel. Lines run from the centre to flat, steep,
// vertical and horizontal ends and back again, because rounding may differ with the direction. A
// line of no length and an exact diagonal follow.
void linesInEveryDirection(DrawingArea& area) {
    area.Scale(0, 0, 30, 20);
    for (const auto& [x, y] : {std::pair{30, 3}, {28, 20}, {0, 17}, {2, 0}, {15, 0}, {30, 10}}) {
        area.Line(15, 10, float(x), float(y));
        area.Line(float(x), float(y), 15, 10);
    }
    area.Line(3, 3, 3, 3);
    area.Line(1, 1, 19, 19);
}

void partlyOutside(DrawingArea& area) {
    area.Scale(0, 0, 40, 30);
    area.Line(-50, -7, 90, 13);
    area.Line(20, -1000, 25, 1000);
    area.Line(-3000, 40, 3000, -35);
    // These ends are far outside the range of int, so they cannot be turned into pixel numbers
    // before the line is cut to the picture.
    area.Line(-1e30F, 5, 1e30F, 5);
    // One column left of the picture: written unchecked to a row-by-row buffer, this point would
    // appear at the end of the row above.
    area.PSet(-1, 5, 0x00FF00);
    area.PSet(45, 5, 0x00FF00);
    area.Line(100, 100, 200, 300);
}

void coloursAndRepeats(DrawingArea& area) {
    area.Scale(-5, 5, 5, -5);
    // 200 steps over 64 columns put about three points in each, so pixels repeat. The colours
    // alternate, so where the curves and the axis meet, the last point drawn must win in the
    // document as it does on the canvas.
    for (int step = 0; step < 200; ++step) {
        const float x = -5 + step * 0.05F;
        area.PSet(x, 4 * std::sin(x), 0x0000FF);
        area.PSet(x, 4 * std::cos(x), 0xFF0000);
        area.PSet(x, 0, 0x0000FF);
    }
    area.PSet(0, 0, std::nullopt);
    area.Line(-5, -5, 5, 5);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Drawings, SvgPixels,
    testing::Values(Drawing{"PlotWithoutLabels", picGraph, plot::PlotGraph},
                    Drawing{"LinesInEveryDirection", {31, 21}, linesInEveryDirection},
                    Drawing{"LinesAndPointsPartlyOutside", {41, 31}, partlyOutside},
                    Drawing{"ColoursAndRepeatedPoints", {64, 48}, coloursAndRepeats}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// Starts inside out, so the first pixel included sets all four edges, which are inclusive. Two
// boxes that took in nothing compare equal.
struct InkBox {
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    int bottom = std::numeric_limits<int>::min();

    void include(int column, int row) {
        left = std::min(left, column);
        top = std::min(top, row);
        right = std::max(right, column);
        bottom = std::max(bottom, row);
    }
    friend bool operator==(const InkBox&, const InkBox&) = default;
};

void PrintTo(const InkBox& box, std::ostream* out) {
    *out << "(" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom << ")";
}

} // namespace

// Each <use> puts a glyph's pen; the glyph's ink around that pen must cover the canvas's label.
TEST(SvgPicture, PlacesLabelsWhereTheCanvasPrintsThem) {
    const LabelGlyphs& glyphs =
        LabelGlyphs::load(Canvas::defaultLabelFontFile(), picture::LabelPixelSize);
    for (const auto& [column, row, value] : {std::tuple{10, 20, -470}, {0, 0, 8}, {55, 3, 12}}) {
        SCOPED_TRACE(std::to_string(value));
        const PixelSize size{80, 40};
        Canvas canvas(size, 1, {});
        SvgPicture picture(size, {});
        for (DrawingArea* area : std::initializer_list<DrawingArea*>{&canvas, &picture}) {
            // White moves the print position without adding to the black pixels counted as ink
            // below.
            area->PSet(float(column), float(row), 0xFFFFFF);
            area->Print(platform::Integer(value));
        }
        InkBox printed;
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                if (canvas.pixel(x, y) == picture::Black) {
                    printed.include(x, y);
                }
            }
        }
        InkBox placed;
        for (const std::string& element : elements(picture.document())) {
            if (!element.starts_with("<use")) {
                continue;
            }
            // "#glyph-" is seven characters long; what remains is "minus" or the digit.
            const std::string id = attribute(element, "xlink:href").substr(7);
            const auto& bitmap =
                glyphs.bitmapAt(picture::LabelGlyphs::characterIndex(id == "minus" ? '-' : id[0]));
            // x and y give the pen on the baseline. The bitmap's left is added, while its top is a
            // height above the baseline and is subtracted because rows count downwards.
            const int left = std::atoi(attribute(element, "x").c_str()) + bitmap.left;
            const int top = std::atoi(attribute(element, "y").c_str()) - bitmap.top;
            for (int y = 0; y < bitmap.rows; ++y) {
                for (int x = 0; x < bitmap.width; ++x) {
                    if (bitmap.ink[std::size_t(y * bitmap.width + x)] != 0) {
                        placed.include(left + x, top + y);
                    }
                }
            }
        }
        EXPECT_EQ(placed, printed);
    }
}

namespace {

struct BadCall {
    const char* name;
    PixelSize size;
    std::function<platform::Status(SvgPicture&)> call;
    platform::Status status;
};

void PrintTo(const BadCall& bad, std::ostream* out) {
    *out << bad.name;
}

class SvgBadCall : public testing::TestWithParam<BadCall> {};

// Neither value has a pixel. The table uses them as a point's x, a line's start and a line's end,
// so each of those must be checked.
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

} // namespace

TEST_P(SvgBadCall, ReportsItsStatusAndDrawsNothing) {
    const BadCall& bad = GetParam();
    SvgPicture picture(bad.size, {});
    // The status alone is not enough: the document must hold no path or use either. A background
    // may still be there.
    EXPECT_EQ(bad.call(picture), bad.status);
    const std::string document = picture.document();
    EXPECT_EQ(occurrences(document, "<path"), 0U) << document;
    EXPECT_EQ(occurrences(document, "<use"), 0U) << document;
}

// The bad scales have equal opposite edges, such as 3 and 3, and so no span to map. A picture
// counts as missing when either side is 0. PointOutside is the one call that succeeds: it draws
// nothing but is no error.
INSTANTIATE_TEST_SUITE_P(
    Table, SvgBadCall,
    testing::Values(
        BadCall{"ScaleOfNoWidth", picGraph, [](SvgPicture& p) { return p.Scale(3, 9, 3, -9); },
                picture::StatusEmptyScale},
        BadCall{"ScaleOfNoHeight", picGraph, [](SvgPicture& p) { return p.Scale(-9, 1, 9, 1); },
                picture::StatusEmptyScale},
        BadCall{"PointAtNotANumber", picGraph,
                [](SvgPicture& p) { return p.PSet(notANumber, 0, std::nullopt); },
                picture::StatusBadCoordinate},
        BadCall{"LineToInfinity", picGraph, [](SvgPicture& p) { return p.Line(0, 0, 0, infinity); },
                picture::StatusBadCoordinate},
        BadCall{"LineFromNotANumber", picGraph,
                [](SvgPicture& p) { return p.Line(notANumber, 0, 5, 5); },
                picture::StatusBadCoordinate},
        BadCall{"PointOutside", picGraph,
                [](SvgPicture& p) { return p.PSet(-1, 600, std::nullopt); }, platform::StatusOk},
        BadCall{"ScaleOfNoPicture",
                {0, 501},
                [](SvgPicture& p) { return p.Scale(-9, 9, 9, -9); },
                picture::StatusNoImage},
        BadCall{"PointOfNoPicture",
                {701, 0},
                [](SvgPicture& p) { return p.PSet(0, 0, std::nullopt); },
                picture::StatusNoImage},
        BadCall{"LineOfNoPicture",
                {},
                [](SvgPicture& p) { return p.Line(0, 0, 1, 1); },
                picture::StatusNoImage}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SvgPicture, PrintsWhereAPointOutsideMovedThePosition) {
    SvgPicture picture(picGraph, {});
    picture.Scale(-9, 9, 9, -9);
    // The point is invisible but still moves the position. Column (-10 + 9) / 18 * 700 is -38.9,
    // rounded to -39, and row 250 plus the ascender gives the label's baseline.
    picture.PSet(-10, 0, std::nullopt);
    picture.Print(1);
    const LabelGlyphs& glyphs =
        LabelGlyphs::load(Canvas::defaultLabelFontFile(), picture::LabelPixelSize);
    EXPECT_NE(picture.document().find("<use xlink:href=\"#glyph-1\" x=\"-39\" y=\"" +
                                      std::to_string(250 + glyphs.ascender()) + "\"/>"),
              std::string::npos)
        << picture.document();
}

TEST(SvgPicture, RefusesToPrintIntoNoPicture) {
    SvgPicture picture({0, 0}, {});
    // Print returns no status, unlike the calls in the table above, so it can report the missing
    // picture only by raising an error.
    expectRuntimeError([&] { picture.Print(5); }, platform::ErrorNumber::DrawingCallFailed,
                       "Drawing call Print failed: the drawing area has no image");
}
