#include "window/CurveExplorer.h"
#include "platform/Form1Layout.h"
#include "platform/Translation.h"
#include "tests/window/KeysOnPicGraph.h"
#include "text/KeyTable.h"
#include "window/CurveHearing.h"
#include "window/KeysHelpDialog.h"

#include <QElapsedTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The y of a sample as its --calls line writes it.
std::string yTextOf(const std::string& line) {
    std::istringstream words(line);
    std::string name, x, y;
    words >> name >> x >> y;
    return y;
}

float yOf(const ListedSample& sample) {
    return std::stof(yTextOf(sample.line));
}

// Turning points found by looking at the whole curve: the first sample of each run of equal y
// that has a run on either side, both lower for a maximum, both higher for a minimum.
std::vector<int> turningPoints(const std::vector<ListedSample>& samples, bool maxima) {
    std::vector<int> found;
    const int count = int(samples.size());
    for (int start = 1; start < count; ++start) {
        if (yOf(samples[start]) == yOf(samples[start - 1])) {
            continue;
        }
        int after = start + 1;
        while (after < count && yOf(samples[after]) == yOf(samples[start])) {
            ++after;
        }
        if (after == count) {
            break;
        }
        const float before = yOf(samples[start - 1]), here = yOf(samples[start]),
                    next = yOf(samples[after]);
        if (maxima ? (here > before && here > next) : (here < before && here < next)) {
            found.push_back(start);
        }
    }
    return found;
}

class ExploringPicGraph : public KeysOnPicGraph {
  protected:
    window::CurveExplorer& explorer() { return *picGraph().explorer(); }
    // Home, then Page Down: 100 samples a press.
    void traceToHundreds(int hundreds) {
        press(Qt::Key_Home);
        for (int step = 0; step < hundreds; ++step) {
            press(Qt::Key_PageDown);
        }
    }
    // Presses the key until the trace no longer moves, and gives every sample it came to.
    std::vector<int> visitedBy(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        std::vector<int> visited;
        for (std::size_t press = 0; press <= samples.size(); ++press) {
            const auto before = shownIndex();
            this->press(key, modifiers);
            if (shownIndex() == before) {
                break;
            }
            visited.push_back(*shownIndex());
        }
        return visited;
    }
    QString readout(int index) { return readoutOf(samples[std::size_t(index)].line); }
    QString announced(int index) { return announcedOf(samples, index); }

    // What the play just started handed to the sound: the samples from `from` to `to` in the order
    // they sound, each for that many frames.
    void expectHanded(int from, int to, std::size_t framesPerSample) {
        const auto& handed = picGraph().hearing().lastHanded();
        ASSERT_TRUE(handed);
        EXPECT_EQ(handed->first.x, samples[std::size_t(from)].x);
        EXPECT_EQ(handed->last.x, samples[std::size_t(to)].x);
        EXPECT_EQ(handed->samples, std::size_t(std::abs(to - from) + 1));
        EXPECT_EQ(handed->framesPerSample, framesPerSample);
    }
    // Waits, with a deadline, until the play from the trace point has ended.
    bool playEnded() {
        return QTest::qWaitFor([this] { return !explorer().playing(); }, 20000);
    }
};

// The first of the highest or lowest y among the first count samples.
int extremeOf(const std::vector<ListedSample>& samples, std::size_t count, bool highest) {
    int best = 0;
    for (std::size_t index = 1; index < count; ++index) {
        const float y = yOf(samples[index]);
        if (highest ? y > yOf(samples[best]) : y < yOf(samples[best])) {
            best = int(index);
        }
    }
    return best;
}

} // namespace

TEST_F(ExploringPicGraph, ControlBracketsGoToTheHighestAndTheLowestSample) {
    click();
    press(Qt::Key_BracketRight, Qt::ControlModifier);
    const int highest = extremeOf(samples, samples.size(), true);
    EXPECT_EQ(shownIndex(), highest);
    EXPECT_EQ(focusedPoint(), announced(highest) + ", highest");
    press(Qt::Key_BracketLeft, Qt::ControlModifier);
    const int lowest = extremeOf(samples, samples.size(), false);
    EXPECT_EQ(shownIndex(), lowest);
    EXPECT_EQ(focusedPoint(), announced(lowest) + ", lowest");
}

// Every turning point of the whole curve in order, both ways, and the trace staying at the last.
TEST_F(ExploringPicGraph, BracketsVisitEveryLocalMaximumAndShiftBracketsEveryMinimum) {
    struct Case {
        bool maxima;
        Qt::KeyboardModifiers modifiers;
        const char* furtherOn;
        const char* furtherBack;
    };
    for (const Case& turning : {Case{true, Qt::NoModifier, "no local maximum further on",
                                     "no local maximum further back"},
                                Case{false, Qt::ShiftModifier, "no local minimum further on",
                                     "no local minimum further back"}}) {
        click();
        const std::vector<int> expected = turningPoints(samples, turning.maxima);
        ASSERT_GT(expected.size(), 10U);
        press(Qt::Key_Home);
        EXPECT_EQ(visitedBy(Qt::Key_BracketRight, turning.modifiers), expected);
        EXPECT_EQ(focusedPoint(), announced(expected.back()) + ", " + turning.furtherOn);
        press(Qt::Key_End);
        const std::vector<int> backwards(expected.rbegin(), expected.rend());
        EXPECT_EQ(visitedBy(Qt::Key_BracketLeft, turning.modifiers), backwards);
        EXPECT_EQ(focusedPoint(), announced(expected.front()) + ", " + turning.furtherBack);
    }
}

// What a keyboard sends for Shift+] on a US layout is a brace.
TEST_F(ExploringPicGraph, ShiftBracketAsABraceGoesToTheNextMinimum) {
    click();
    press(Qt::Key_Home);
    press(Qt::Key_BraceRight, Qt::ShiftModifier);
    EXPECT_EQ(shownIndex(), turningPoints(samples, false).front());
}

TEST_F(ExploringPicGraph, KeysFindOnlyWhatAStoppedPlotDrew) {
    auto project = plotgraphProject();
    project.clickBindings = {{"Command1", clickStoppedAfter(300)}};
    form = shownForm(project);
    clickAndDismissMessage(command1(*form));
    press(Qt::Key_BracketRight, Qt::ControlModifier);
    EXPECT_EQ(shownIndex(), extremeOf(samples, 300, true));
    press(Qt::Key_BracketLeft, Qt::ControlModifier);
    EXPECT_EQ(shownIndex(), extremeOf(samples, 300, false));
    std::vector<ListedSample> drawn(samples.begin(), samples.begin() + 300);
    press(Qt::Key_Home);
    EXPECT_EQ(visitedBy(Qt::Key_BracketRight, Qt::NoModifier), turningPoints(drawn, true));
    press(Qt::Key_S);
    EXPECT_TRUE(focusedPoint().startsWith("Samples drawn: 300; x from -9 to "))
        << focusedPoint().toStdString();
}

TEST_F(ExploringPicGraph, BeforeTheFirstClickTheKeysAreLeftToTheWindow) {
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_BracketRight, Qt::KeyboardModifiers(Qt::ControlModifier)},
          std::pair{Qt::Key_BracketRight, Qt::KeyboardModifiers()},
          std::pair{Qt::Key_End, Qt::KeyboardModifiers(Qt::ShiftModifier)},
          std::pair{Qt::Key_S, Qt::KeyboardModifiers()}}) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&picGraph(), &event);
        EXPECT_FALSE(event.isAccepted()) << key;
    }
    EXPECT_FALSE(picGraph().trace()->overlay());
}

// The summary names the count, the ends and the extremes as --calls writes them, and the maxima.
TEST_F(ExploringPicGraph, SSpeaksAndShowsTheSummaryThatDescribesTheArea) {
    click();
    const int highest = extremeOf(samples, samples.size(), true);
    const int lowest = extremeOf(samples, samples.size(), false);
    const auto xText = [this](int index) {
        return readout(index).section("  ", 0, 0).mid(2).toStdString();
    };
    const std::string expected =
        "Samples drawn: 1800; x from -9 to " + xText(1799) + "; y from " +
        yTextOf(samples[std::size_t(lowest)].line) + " at x " + xText(lowest) + " to " +
        yTextOf(samples[std::size_t(highest)].line) + " at x " + xText(highest) +
        "; local maxima: " + std::to_string(turningPoints(samples, true).size()) + ".";
    press(Qt::Key_S);
    EXPECT_EQ(focusedPoint().toStdString(), expected);
    EXPECT_EQ(QToolTip::text().toStdString(), expected);
    EXPECT_TRUE(description().endsWith(QString::fromStdString(" " + expected)))
        << description().toStdString();
}

// Space speaks the sample again, also after something else was said.
TEST_F(ExploringPicGraph, SpaceSaysTheSampleAgain) {
    click();
    traceToHundreds(3);
    press(Qt::Key_Q);
    ASSERT_EQ(focusedPoint(), QString("speed ") + QLocale().toString(0.5) + "×");
    press(Qt::Key_Space);
    EXPECT_EQ(focusedPoint(), announced(300));
    EXPECT_EQ(shownIndex(), 300);
}

// Shift+End from sample 900 at 4×: 900 samples of 2.5 ms / 4, the trace ending at the last one.
TEST_F(ExploringPicGraph, ShiftEndPlaysToTheLastSampleAtTheSpeedChosen) {
    click();
    press(Qt::Key_E);
    EXPECT_EQ(focusedPoint(), "speed 2×");
    press(Qt::Key_E);
    press(Qt::Key_E);
    EXPECT_EQ(explorer().speed(), 4);
    EXPECT_EQ(focusedPoint(), "speed 4×");
    traceToHundreds(9);
    QElapsedTimer clock;
    clock.start();
    press(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_TRUE(explorer().playing());
    // A sample sounds for 2.5 ms, 120 frames at 48 kHz: at 4×, 30.
    expectHanded(900, 1799, 30);
    EXPECT_DOUBLE_EQ(explorer().playMilliseconds(), 900 * 2.5 / 4);
    ASSERT_TRUE(playEnded());
    EXPECT_GE(clock.elapsed(), 562);
    EXPECT_EQ(shownIndex(), 1799);
    EXPECT_EQ(focusedPoint(), announced(1799));
    EXPECT_EQ(shownReadout(picGraph()), QStringList{readout(1799)});
}

TEST_F(ExploringPicGraph, ShiftHomePlaysBackToTheFirstSample) {
    click();
    press(Qt::Key_E);
    press(Qt::Key_E);
    traceToHundreds(2);
    press(Qt::Key_Home, Qt::ShiftModifier);
    expectHanded(200, 0, 30);
    EXPECT_DOUBLE_EQ(explorer().playMilliseconds(), 201 * 2.5 / 4);
    ASSERT_TRUE(playEnded());
    EXPECT_EQ(shownIndex(), 0);
}

// The focus going elsewhere in the window stops the play where it is, as a key would.
TEST_F(ExploringPicGraph, LosingTheFocusStopsThePlay) {
    click();
    picGraph().setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return picGraph().hasFocus(); }, 5000));
    press(Qt::Key_Q);
    press(Qt::Key_Q);
    press(Qt::Key_Home);
    press(Qt::Key_End, Qt::ShiftModifier);
    expectHanded(0, 1799, 480);
    ASSERT_TRUE(explorer().playing());
    command1(*form).setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !picGraph().hasFocus(); }, 5000));
    EXPECT_FALSE(explorer().playing());
    // The player's thread lets go of the sound on its own time.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !picGraph().hearing().playing(); }, 5000));
}

TEST_F(ExploringPicGraph, QSlowsDownToAQuarterAndEscapeStopsThePlayWhereItIs) {
    click();
    for (int step = 0; step < 4; ++step) {
        press(Qt::Key_Q);
    }
    EXPECT_EQ(explorer().speed(), 0.25);
    EXPECT_EQ(focusedPoint(), QString("speed ") + QLocale().toString(0.25) + "×");
    press(Qt::Key_Home);
    press(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(explorer().playMilliseconds(), 1800 * 10.0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return shownIndex() > 0; }, 10000));
    press(Qt::Key_Escape);
    EXPECT_FALSE(explorer().playing());
    const auto stoppedAt = shownIndex();
    ASSERT_TRUE(stoppedAt);
    EXPECT_LT(*stoppedAt, 1799);
    EXPECT_EQ(focusedPoint(), announced(*stoppedAt));
    // Any other key stops it too, and does nothing else.
    press(Qt::Key_End, Qt::ShiftModifier);
    press(Qt::Key_Right);
    EXPECT_FALSE(explorer().playing());
    EXPECT_EQ(shownIndex(), stoppedAt);
}

// The list is the table of keys, row for row, its actions in the locale's language.
TEST_F(ExploringPicGraph, F1ListsEveryKeyOfTheTableInADialog) {
    press(Qt::Key_F1);
    auto* help = form->findChild<window::KeysHelpDialog*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    QList<QStringList> expected;
    for (const text::KeyRow& row : text::keyRows()) {
        expected.append(
            {QString::fromUtf8(row.keys), QString::fromUtf8(platform::translated(row.action))});
    }
    EXPECT_EQ(help->rows(), expected);
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(),
                            [](const QStringList& row) { return row.value(0) == "Ctrl+Shift+P"; }));
    help->reject();
}

// X and Y speak the axes wherever the trace is, and leave the trace where it was.
TEST_F(ExploringPicGraph, XAndYSpeakTheAxes) {
    click();
    traceToHundreds(9);
    const KeySaying cases[] = {
        {Qt::Key_X, "x axis, horizontal: from -9 to 9, a tick and a number at every integer; it "
                    "shows where each sample is taken."},
        {Qt::Key_Y, std::string("y axis, vertical: from -9 to 9, a tick and a number at every "
                                "integer; it shows the value of the curve, ") +
                        platform::CurveFormula + "."},
    };
    for (const auto& axis : cases) {
        press(axis.key);
        EXPECT_EQ(focusedPoint().toStdString(), axis.said);
        EXPECT_EQ(shownIndex(), 900);
    }
    press(Qt::Key_Space);
    EXPECT_EQ(focusedPoint(), announced(900));
}

TEST_F(ExploringPicGraph, IsAChartWithAFocusFrameAndPointsReadWithoutARoleWord) {
    QAccessibleInterface* graph = QAccessible::queryAccessibleInterface(&picGraph());
    EXPECT_EQ(graph->role(), QAccessible::Chart);
    const auto frameColour = [this] {
        return picGraph().grab().toImage().pixelColor(0, picGraph().height() / 2);
    };
    const QColor highlight = picGraph().palette().color(QPalette::Highlight);
    EXPECT_NE(frameColour(), highlight);
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(&command1(*form), Qt::Key_Tab);
    ASSERT_TRUE(picGraph().hasFocus());
    EXPECT_EQ(frameColour(), highlight);
    // The picture inside the frame stays as it is.
    EXPECT_EQ(
        picGraph().grab(picGraph().contentsRect()).toImage().convertToFormat(QImage::Format_RGB32),
        pictureOf(*form));
    click();
    press(Qt::Key_Right);
    const QAccessibleInterface* point = graph->focusChild();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->role(), QAccessible::Client);
}
