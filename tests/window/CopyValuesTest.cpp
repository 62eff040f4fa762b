/*
 * Checks what copying a drawn curve's values puts on the clipboard: comma-separated text under
 * text/csv and tab-separated text as plain text. Each test clicks Command1 to draw, copies by the
 * shortcut or by a direct call, and compares the clipboard with a table that tableOf builds from
 * the listed samples. The fixture clears the clipboard, which the whole application shares, and
 * shows a new form before each test.
 */
#include "tests/support/TraceExpectations.h"
#include "tests/window/WindowDriver.h"
#include "window/Form1.h"

#include <QAction>
#include <QClipboard>
#include <QMimeData>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The table the clipboard should hold, made from --calls lines "PSet X Y 255": X, the column
// separator, Y, each with the decimal point given.
std::string tableOf(const std::vector<ListedSample>& samples, const std::string& column,
                    const QString& decimalPoint = ".") {
    std::string table = "x" + column + "y\n";
    for (const ListedSample& sample : samples) {
        std::istringstream words(sample.line);
        std::string name, x, y;
        words >> name >> x >> y;
        // The point is replaced after joining, which leaves the column separator alone as long as
        // it holds no point.
        table +=
            QString::fromStdString(x + column + y).replace(".", decimalPoint).toStdString() + "\n";
    }
    return table;
}

class CopyValuesOfPicGraph : public ::testing::Test {
  protected:
    void SetUp() override {
        QGuiApplication::clipboard()->clear();
        form = shownForm(plotgraphProject());
    }
    // Asked for anew at each call, since a later copy may replace the data a kept reference points
    // to.
    const QMimeData& copied() { return *QGuiApplication::clipboard()->mimeData(); }

    std::unique_ptr<window::Form> form;
};

} // namespace

TEST_F(CopyValuesOfPicGraph, PutsEverySampleOnTheClipboardAsCsvAndAsTabSeparatedText) {
    QAction& copyValues = form->pictureBox("PicGraph").copyValuesAction();
    EXPECT_FALSE(copyValues.isEnabled());
    EXPECT_EQ(copyValues.shortcut(), QKeySequence("Ctrl+Shift+C"));
    QTest::mouseClick(&command1(*form), Qt::LeftButton);
    // The keys go to the button, so the shortcut has to work from outside the drawing area.
    QTest::keyClick(&command1(*form), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const auto samples = listedSamples();
    ASSERT_TRUE(copied().hasFormat("text/csv"));
    EXPECT_EQ(copied().data("text/csv").toStdString(), tableOf(samples, ","));
    EXPECT_EQ(copied().text().toStdString(), tableOf(samples, "\t"));
    // The picture is another copy: Ctrl+C still gives it.
    QTest::keyClick(&command1(*form), Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(copied().hasFormat("text/csv"));
    EXPECT_TRUE(copied().hasImage());
}

TEST_F(CopyValuesOfPicGraph, OfAStoppedPlotHoldsTheSamplesItDrew) {
    auto project = plotgraphProject();
    project.clickBindings = {{"Command1", clickStoppedAfter(300)}};
    // This form takes the place of the one from SetUp, whose project lacks the stopped click.
    form = shownForm(project);
    clickAndDismissMessage(command1(*form));
    form->pictureBox("PicGraph").copyValues();
    // The list covers the whole curve, so the expected table takes just its first 300 samples.
    const auto samples = listedSamples();
    EXPECT_EQ(copied().data("text/csv").toStdString(),
              tableOf({samples.begin(), samples.begin() + 300}, ","));
}
