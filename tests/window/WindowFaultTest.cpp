/*
 * Clicks the plot button when the drawing area has no image, and checks that the failed Scale call
 * is reported while the window stays usable. One test shrinks the form's own picture box until
 * nothing can be drawn; the other switches between an empty canvas and the form's working area,
 * comparing each result with a picture from an undisturbed form.
 */
#include "picture/Canvas.h"
#include "plot/Plot.h"
#include "tests/window/WindowDriver.h"
#include "window/Form.h"
#include "window/Form1.h"
#include "window/PictureBox.h"
#include "window/StartUp.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const std::string failedScale = "error 480: Drawing call Scale failed with status -1";

} // namespace

TEST(DrawingAreaThatCannotDraw, ReportsTheStatusErrorOnEveryClickAndTheWindowGoesOn) {
    auto project = plotgraphProject();
    // A PicGraph no larger than its border leaves its drawing area without an image.
    for (auto& control : project.startUpForm.controls) {
        if (control.name == "PicGraph") {
            control.box.width = control.box.height = 4 * platform::TwipsPerPixel;
        }
    }
    const auto form = shownForm(project);
    // Also catches a layout in which no control was named PicGraph and so none was shrunk.
    ASSERT_TRUE(form->pictureBox("PicGraph").image().isNull());
    for (int click = 1; click <= 3; ++click) {
        SCOPED_TRACE(click);
        const auto [shown, written] = clickAndDismissMessage(command1(*form));
        EXPECT_EQ(shown, "Run-time error.\n\n" + QString::fromStdString(failedScale));
        EXPECT_EQ(written, "plotgraph: " + failedScale);
        EXPECT_TRUE(form->isVisible());
    }
}

TEST(DrawingAreaThatCannotDraw, LeavesTheNextClickIntoAWorkingAreaTheWholePicture) {
    const auto reference = shownForm(plotgraphProject());
    QTest::mouseClick(&command1(*reference), Qt::LeftButton);
    const QImage wholePicture = pictureOf(*reference);

    auto project = plotgraphProject();
    // Declared before the form because the click handler holds it by reference.
    picture::Canvas broken(platform::PixelSize{0, 0}, 1, picture::CanvasColours{});
    int clicks = 0;
    project.clickBindings = {{"Command1", [&](platform::Window& form) {
                                  // Every other click goes to the area that cannot draw.
                                  if (clicks++ % 2 == 0) {
                                      plot::PlotGraph(broken);
                                  } else {
                                      plot::PlotGraph(form.drawingArea("PicGraph"));
                                  }
                              }}};
    const auto form = shownForm(project);
    const QImage blank = pictureOf(*form);
    EXPECT_EQ(clickAndDismissMessage(command1(*form)).second, "plotgraph: " + failedScale);
    // The failed plot went to the separate canvas, so the form's picture is untouched.
    EXPECT_EQ(pictureOf(*form), blank);
    EXPECT_EQ(clickAndDismissMessage(command1(*form)).first, "");
    EXPECT_EQ(pictureOf(*form), wholePicture);
    EXPECT_EQ(clickAndDismissMessage(command1(*form)).second, "plotgraph: " + failedScale);
    // A later failure leaves the finished picture standing.
    EXPECT_EQ(pictureOf(*form), wholePicture);
    // Each of the three clicks ran the handler exactly once.
    EXPECT_EQ(clicks, 3);
}
