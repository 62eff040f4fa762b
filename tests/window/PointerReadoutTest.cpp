/*
 * Moves the pointer over PicGraph and checks which sample the trace picks, what the readout says,
 * what gets repainted and that the picture itself keeps its pixels. The fixture
 * PointerOverPicGraph shows a new window for each test, with nothing plotted until click() is
 * called, and PointerReadout runs it over a table of pointer places. Expected values are worked
 * out from the listed samples and from the scale, -9 to 9 over 701 columns and 9 to -9 over 501
 * rows. BreaksAtSample cuts a plot short, and PaintedRegions collects what the box repaints.
 */
#include "tests/support/HandingOnArea.h"
#include "tests/support/TraceExpectations.h"
#include "tests/window/WindowDriver.h"
#include "window/Form1.h"
#include "window/PictureBox.h"
#include "window/PictureTrace.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using window::PictureBox;

namespace {

// Where the pointer goes, in the picture's own pixels (the box's border left out).
struct PointerCase {
    // Not owned: the text has to last until the tests have run, since GoogleTest keeps the cases
    // until then.
    const char* name;
    // (0, 0) is the top left pixel and (700, 500) the bottom right one.
    QPoint pixel;
};

void PrintTo(const PointerCase& pointer, std::ostream* out) {
    *out << pointer.name;
}

// PicGraph's picture starts inside its two-pixel border.
constexpr QPoint PictureOrigin(2, 2);

// Fails the PSet of the curve's sample at stopAt, as a drawing area that broke would.
class BreaksAtSample final : public HandingOnArea {
  public:
    BreaksAtSample(platform::DrawingArea& drawn, int stopAt)
        : HandingOnArea(drawn), stopAt_(stopAt) {}
    platform::Status PSet(platform::Single x, platform::Single y,
                          std::optional<platform::Colour> colour) override {
        // Only a PSet with a colour counts as a sample; one without is handed on uncounted. The
        // count is compared before it goes up, so a stopAt of 500 lets samples 0 to 499 through
        // and fails the next. Just that one call fails, as the count has then passed stopAt.
        if (colour && samples_++ == stopAt_) {
            return -7;
        }
        return HandingOnArea::PSet(x, y, colour);
    }

  private:
    int stopAt_;
    // Coloured PSet calls so far, which is also the index of the next sample.
    int samples_ = 0;
};

// Keeps the region of every paint event the box gets.
class PaintedRegions final : public QObject {
    Q_OBJECT

  public:
    // Qt drops a filter whose object is destroyed, so this one may go before the widget does.
    explicit PaintedRegions(QWidget& widget) { widget.installEventFilter(this); }
    // Empties the store as it reads it, so each call gives only what was painted since the one
    // before.
    QRegion takeRegion() { return std::exchange(region_, QRegion()); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            region_ |= static_cast<QPaintEvent*>(event)->region();
        }
        // False lets the event go on to the box; true would keep it from painting at all.
        return false;
    }

  private:
    // In the box's own coordinates, border included, and joined over several paint events, as one
    // move may cause more than one.
    QRegion region_;
};

class PointerOverPicGraph : public ::testing::Test {
  protected:
    void SetUp() override { form = shownForm(plotgraphProject()); }

    PictureBox& picGraph() { return form->pictureBox("PicGraph"); }
    void click() {
        QTest::mouseClick(&command1(*form), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Takes a place in the picture and adds the border, so (-1, 100) lands on the border at (1,
    // 102) of the box. The events are processed before it returns, so the checks see the result of
    // the move.
    void pointAt(QPoint pixel) {
        QTest::mouseMove(&picGraph(), PictureOrigin + pixel);
        QCoreApplication::processEvents();
    }
    void leave() {
        // The place is given in the form's coordinates, below the picture, so that the box sees
        // the pointer go.
        QTest::mouseMove(form.get(), QPoint(2, 560));
        QCoreApplication::processEvents();
    }
    // What the screen shows inside the border, overlay included, where pictureOf gives the picture
    // alone. Images of different formats never compare equal, hence the conversion.
    QImage shown() {
        return picGraph()
            .grab(picGraph().contentsRect())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    const std::vector<ListedSample> samples = listedSamples();
    std::unique_ptr<window::Form> form;
};

// Both ends, every 100th sample's column, and columns whose centre lies between two samples'
// points, each once near the top and once near the bottom of the picture.
std::vector<PointerCase> pointerCases() {
    std::vector<PointerCase> cases{{"LeftEdge", {0, 0}},
                                   {"RightEdge", {700, 500}},
                                   {"BetweenSamples", {9, 250}},
                                   {"BetweenSamplesLater", {351, 40}},
                                   {"Middle", {350, 480}}};
    // The cases point into these strings, so they must outlive this function.
    static std::vector<std::string> names;
    // Growing the vector would move the strings and leave the pointers of earlier cases dangling.
    // The loop below adds 18 names, so 20 is enough; more names need a larger reserve.
    names.reserve(20);
    const auto listed = listedSamples();
    for (int sample = 0; sample < 1800; sample += 100) {
        names.push_back("ColumnOfSample" + std::to_string(sample));
        // The row alternates: sample 200 gets row 5, sample 300 leaves 100 and gets row 495.
        cases.push_back({names.back().c_str(),
                         {columnOf(listed[std::size_t(sample)].x), sample % 200 == 0 ? 5 : 495}});
    }
    return cases;
}

class PointerReadout : public PointerOverPicGraph,
                       public ::testing::WithParamInterface<PointerCase> {};

} // namespace

TEST_P(PointerReadout, ShowsTheNearestSampleAsTheCallListingWritesItAndThePointer) {
    click();
    const QPoint pixel = GetParam().pixel;
    pointAt(pixel);
    const int expected = expectedSampleIndex(samples, int(samples.size()), pixel.x());
    ASSERT_TRUE(picGraph().trace()->shownSample());
    EXPECT_EQ(picGraph().trace()->shownSample()->index, expected);
    // 1800 samples over 701 columns make more than two to a column, so the nearest one must lie in
    // the pointer's own.
    EXPECT_EQ(columnOf(samples[std::size_t(expected)].x), pixel.x())
        << "a sample lies in every column";
    const QStringList readout = shownReadout(picGraph());
    ASSERT_EQ(readout.size(), 2);
    EXPECT_EQ(readout[0], readoutOf(samples[std::size_t(expected)].line));
    // The outermost pixels carry the scale's corners, so 700 steps span 18 units: column 350 gives
    // 0 and column 9 gives -8.77. Rows count downwards while y goes up, so row 5 gives 8.82.
    const double x = -9 + pixel.x() * 18.0 / 700;
    const double y = 9 - pixel.y() * 18.0 / 500;
    // A value just below zero would be formatted as -0.00, which the readout is expected to write
    // as 0.00.
    EXPECT_EQ(
        readout[1],
        QString("pointer x %1  y %2").arg(x, 0, 'f', 2).arg(y, 0, 'f', 2).replace("-0.00", "0.00"));
}

INSTANTIATE_TEST_SUITE_P(Table, PointerReadout, ::testing::ValuesIn(pointerCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerOverPicGraph, ReadsTheEndsOfTheCurveAtTheEdges) {
    click();
    pointAt({0, 100});
    // Written out in full, so that this check does not rest on the listing.
    EXPECT_EQ(shownReadout(picGraph()).value(0), "x -9  y 0.4416735");
    pointAt({700, 100});
    EXPECT_EQ(shownReadout(picGraph()).value(0), readoutOf(samples.back().line));
    EXPECT_EQ(picGraph().trace()->shownSample()->index, 1799);
}

TEST_F(PointerOverPicGraph, ChoosesTheNearerOfTwoSamplesInAColumn) {
    click();
    // Find a column holding two samples with its centre between them, nearer the second.
    for (std::size_t index = 0; index + 1 < samples.size(); ++index) {
        const int column = columnOf(samples[index].x);
        const double centre = -9 + column * 18.0 / 700;
        // Both samples share the column, the first lies left of its centre, and the second is the
        // closer one. Column 1, for example, has its centre at -9 + 18 / 700, about -8.974.
        if (columnOf(samples[index + 1].x) == column && samples[index].x < centre &&
            centre - samples[index].x > samples[index + 1].x - centre) {
            pointAt({column, 100});
            EXPECT_EQ(picGraph().trace()->shownSample()->index, int(index + 1)) << column;
            return;
        }
    }
    // Without a fitting column nothing would have been checked, so the test must not pass.
    FAIL() << "no column with its centre between two samples";
}

TEST_F(PointerOverPicGraph, ShowsNothingBeforeTheFirstClickOrOutsideThePicture) {
    pointAt({200, 100});
    EXPECT_FALSE(picGraph().trace()->overlay());
    click();
    // On the border, around the picture.
    for (const QPoint border : {QPoint(-1, 100), QPoint(701, 100), QPoint(300, -2)}) {
        // Each round starts inside the picture again, so that it is the move to this border place
        // that takes the overlay away.
        pointAt({300, 100});
        ASSERT_TRUE(picGraph().trace()->overlay());
        pointAt(border);
        EXPECT_FALSE(picGraph().trace()->overlay()) << border.x() << "," << border.y();
    }
}

TEST_F(PointerOverPicGraph, OffersOnlyTheSamplesThatAStoppedPlotDrew) {
    auto project = plotgraphProject();
    project.clickBindings = {{"Command1", [](platform::Window& window) {
                                  BreaksAtSample breaking(window.drawingArea("PicGraph"), 500);
                                  plot::PlotGraph(breaking);
                              }}};
    form = shownForm(project);
    const auto [message, written] = clickAndDismissMessage(command1(*form));
    EXPECT_NE(message, "");
    // The left edge, the last sample drawn, the first one not drawn and the right edge. The last
    // two have to fall back to a sample that was drawn, so column 700 gives 499.
    for (const int column : {0, columnOf(samples[499].x), columnOf(samples[500].x), 700}) {
        pointAt({column, 100});
        const int expected = expectedSampleIndex(samples, 500, column);
        EXPECT_LE(expected, 499);
        ASSERT_TRUE(picGraph().trace()->shownSample()) << column;
        EXPECT_EQ(picGraph().trace()->shownSample()->index, expected) << column;
        EXPECT_EQ(shownReadout(picGraph()).value(0),
                  readoutOf(samples[std::size_t(expected)].line));
    }
}

TEST_F(PointerOverPicGraph, OffersNothingWhenTheClickStoppedBeforeTheCurve) {
    auto project = plotgraphProject();
    project.clickBindings = {{"Command1", [](platform::Window& window) {
                                  // The very first sample fails, so the click has run but left no
                                  // sample to trace.
                                  BreaksAtSample breaking(window.drawingArea("PicGraph"), 0);
                                  plot::PlotGraph(breaking);
                              }}};
    form = shownForm(project);
    clickAndDismissMessage(command1(*form));
    pointAt({300, 100});
    EXPECT_FALSE(picGraph().trace()->overlay());
}

TEST_F(PointerOverPicGraph, LeavesThePictureItsPixelsAndGoesWithThePointer) {
    click();
    const QImage picture = pictureOf(*form);
    // Screen and picture are equal without an overlay, so a difference further down comes from the
    // overlay alone.
    ASSERT_EQ(shown(), picture);
    for (const QPoint pixel : {QPoint(0, 0), QPoint(350, 250), QPoint(700, 500)}) {
        pointAt(pixel);
        EXPECT_NE(shown(), picture) << "the overlay is on the screen";
        EXPECT_EQ(pictureOf(*form), picture) << "and never in the picture";
        picGraph().copyPicture();
        EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                  picture)
            << "nor in what Copy puts on the clipboard";
    }
    leave();
    EXPECT_FALSE(picGraph().trace()->overlay());
    EXPECT_EQ(shown(), picture);
    EXPECT_EQ(pictureOf(*form), picture);
    // A click over a readout leaves the same picture as ever.
    pointAt({350, 250});
    click();
    EXPECT_EQ(pictureOf(*form), picture);
}

TEST_F(PointerOverPicGraph, RepaintsOnlyWhatTheOverlayCoveredAndCovers) {
    click();
    pointAt({100, 100});
    // Set up after the first move, so that the paints of the click and of the first overlay are
    // not counted.
    PaintedRegions painted(picGraph());
    QRegion before = picGraph().trace()->overlay()->region();
    for (const QPoint pixel : {QPoint(101, 101), QPoint(400, 300), QPoint(700, 0)}) {
        pointAt(pixel);
        const QRegion after = picGraph().trace()->overlay()->region();
        const QRegion repainted = painted.takeRegion();
        // An empty region would pass the next check without anything having been painted.
        EXPECT_FALSE(repainted.isEmpty()) << pixel.x();
        // The old place has to be painted to clear it and the new one to draw it; nothing outside
        // the two may be.
        EXPECT_TRUE((repainted - (before | after)).isEmpty()) << "repainted past the overlay";
        before = after;
    }
    leave();
    // No new overlay follows, so only the place of the last one may be painted.
    EXPECT_TRUE((painted.takeRegion() - before).isEmpty()) << "repainted past the overlay";
}

TEST_F(PointerOverPicGraph, WritesTheLocalesDecimalSeparator) {
    const QLocale previous;
    // The default locale holds for the whole process, so it is put back at the end. An ASSERT in
    // between would return early and leave it changed for later tests.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    click();
    pointAt({1, 100});
    const auto expected = std::size_t(expectedSampleIndex(samples, 1800, 1));
    EXPECT_EQ(shownReadout(picGraph()).value(0), readoutOf(samples[expected].line, ","));
    QLocale::setDefault(previous);
}

// A new theme draws the picture again into a new canvas; the trace reads that one and the clicks
// after it are counted there.
TEST_F(PointerOverPicGraph, GoesOnReadingThePictureDrawnAgainInANewTheme) {
    click();
    QPalette dark = picGraph().palette();
    dark.setColor(QPalette::Base, QColor(24, 26, 30));
    dark.setColor(QPalette::Text, QColor(210, 220, 160));
    picGraph().setPalette(dark);
    // Lets the palette change take effect before the pointer asks for a sample.
    QCoreApplication::processEvents();
    pointAt({700, 100});
    EXPECT_EQ(shownReadout(picGraph()).value(0), readoutOf(samples.back().line));
    click();
    pointAt({0, 100});
    EXPECT_EQ(shownReadout(picGraph()).value(0), readoutOf(samples.front().line));
    // The corner has the new base colour, so the picture was drawn again and not kept from the old
    // theme.
    EXPECT_EQ(pictureOf(*form).pixelColor(0, 0), QColor(24, 26, 30));
}

#include "PointerReadoutTest.moc"
