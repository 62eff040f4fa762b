/*
 * Presses keys on PicGraph and checks which sample the trace then shows, what its readout says and
 * what assistive technology is given. The window, the key presses and the listed samples come from
 * the fixture KeysOnPicGraph, and single steps run as a table through KeyAtTheEnds. A click on
 * Command1 has to draw the curve before the keys trace anything, and the samples then count from 0
 * to 1799.
 */
#include "tests/window/KeysOnPicGraph.h"
#include "window/Form1.h"
#include "window/PictureBox.h"
#include "window/PictureTrace.h"

#include <QAccessible>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using window::PictureBox;

namespace {

// A key pressed with the trace at a sample (or at none), and the sample it leads to.
struct KeyStep {
    const char* name;
    // Empty means that no sample is traced when the key goes down, which differs from 0, the first
    // sample.
    std::optional<int> from;
    Qt::Key key;
    int to;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyStep.
void PrintTo(const KeyStep& step, std::ostream* out) {
    *out << step.name;
}

class KeyAtTheEnds : public KeysOnPicGraph, public ::testing::WithParamInterface<KeyStep> {};

} // namespace

TEST_F(KeysOnPicGraph, TheButtonHasTheFocusAtStartAndTabOrAClickGivesItToThePicture) {
    // Without an active window QApplication::focusWidget() would not report the focus, so the test
    // waits for activation first.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), &command1(*form));
    QTest::keyClick(&command1(*form), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &picGraph());
    QTest::keyClick(&picGraph(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &command1(*form));
    QTest::mouseClick(&picGraph(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(QApplication::focusWidget(), &picGraph());
}

// Every step, told to assistive technology and to the listeners, against the call listing.
TEST_F(KeysOnPicGraph, StepsThroughAllSamplesAsTheCallListingWritesThem) {
    click();
    const QString drawnDescription = description();
    std::vector<int> told;
    picGraph().trace()->whenTraced(
        [&told](const platform::CurveSample& sample, window::TraceStep step) {
            EXPECT_EQ(step, window::TraceStep::Key);
            told.push_back(sample.index);
        });
    press(Qt::Key_Home);
    for (std::size_t index = 0; index < samples.size(); ++index) {
        // Home has already reached sample 0, so 1800 samples take 1799 presses of Right.
        if (index > 0) {
            press(Qt::Key_Right);
        }
        ASSERT_EQ(shownReadout(picGraph()), QStringList{readoutOf(samples[index].line)}) << index;
        ASSERT_EQ(focusedPoint(), announcedOf(samples, int(index))) << index;
    }
    // One call for Home and one for each Right: a step told twice or not at all changes the count.
    ASSERT_EQ(told.size(), samples.size());
    for (std::size_t index = 0; index < told.size(); ++index) {
        ASSERT_EQ(told[index], int(index));
    }
    EXPECT_EQ(description(), drawnDescription);
    press(Qt::Key_Escape);
    EXPECT_FALSE(picGraph().trace()->overlay());
    EXPECT_EQ(focusedPoint(), "");
}

TEST_P(KeyAtTheEnds, MovesTheTraceAndStopsAtTheEnds) {
    click();
    const KeyStep& step = GetParam();
    if (step.from) {
        traceTo(*step.from);
    }
    press(step.key);
    EXPECT_EQ(shownIndex(), step.to);
    EXPECT_EQ(focusedPoint(), announcedOf(samples, step.to));
}

// A page is 100 samples, as 150 to 250 shows; from 50 a page back would be -50 and stops at 0. The
// names become test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyAtTheEnds,
    ::testing::Values(KeyStep{"FirstRightStartsAtTheFirst", std::nullopt, Qt::Key_Right, 0},
                      KeyStep{"FirstLeftStartsAtTheFirst", std::nullopt, Qt::Key_Left, 0},
                      KeyStep{"FirstEndGoesToTheLast", std::nullopt, Qt::Key_End, 1799},
                      KeyStep{"LeftAtTheFirstStays", 0, Qt::Key_Left, 0},
                      KeyStep{"PageUpNearTheFirstStopsThere", 50, Qt::Key_PageUp, 0},
                      KeyStep{"PageDownByOneUnit", 150, Qt::Key_PageDown, 250},
                      KeyStep{"PageUpByOneUnit", 250, Qt::Key_PageUp, 150},
                      KeyStep{"HomeGoesToTheFirst", 250, Qt::Key_Home, 0},
                      KeyStep{"EndGoesToTheLast", 3, Qt::Key_End, 1799}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeysOnPicGraph, StopAtTheLastSample) {
    click();
    press(Qt::Key_End);
    press(Qt::Key_Right);
    EXPECT_EQ(shownIndex(), 1799);
    // Back to 1699, forward to 1799, and the second page forward has nowhere to go.
    press(Qt::Key_PageUp);
    press(Qt::Key_PageDown);
    press(Qt::Key_PageDown);
    EXPECT_EQ(shownIndex(), 1799);
    EXPECT_EQ(focusedPoint(), announcedOf(samples, 1799));
}

TEST_F(KeysOnPicGraph, AreLeftToTheWindowBeforeTheFirstClickAndEscapeOnlyWhileTracing) {
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_End, Qt::Key_Home}) {
        // Sent by hand because the test reads the event afterwards. A new event counts as
        // accepted, and Qt offers an ignored key to the parent widgets, so false means that none
        // of them took it.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&picGraph(), &event);
        EXPECT_FALSE(event.isAccepted()) << key;
    }
    EXPECT_FALSE(picGraph().trace()->overlay());
    click();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&picGraph(), &escape);
    EXPECT_FALSE(escape.isAccepted());
}

TEST_F(KeysOnPicGraph, StepOnlyThroughTheSamplesThatAStoppedPlotDrew) {
    auto project = plotgraphProject();
    // The plot stops after 300 samples, so 299 is the last one to reach although the listing goes
    // on.
    project.clickBindings = {{"Command1", clickStoppedAfter(300)}};
    form = shownForm(project);
    clickAndDismissMessage(command1(*form));
    press(Qt::Key_End);
    EXPECT_EQ(shownIndex(), 299);
    press(Qt::Key_Right);
    EXPECT_EQ(shownIndex(), 299);
    EXPECT_EQ(focusedPoint(), announcedOf(samples, 299, 300));
}

TEST_F(KeysOnPicGraph, LeaveTheTraceWhenTheFocusGoes) {
    click();
    // Keys sent by QTest arrive with or without the focus, so the box must be given it here to
    // have a focus to lose.
    picGraph().setFocus();
    press(Qt::Key_PageDown);
    ASSERT_TRUE(picGraph().trace()->overlay());
    command1(*form).setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(picGraph().trace()->overlay());
    EXPECT_EQ(focusedPoint(), "");
}
