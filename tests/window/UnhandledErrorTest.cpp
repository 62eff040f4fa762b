/*
 * Fails one drawing call partway through a plot started by a click, and checks that the error
 * reaches both the message box and standard error. The click handler plots through a wrapper
 * around the form's own drawing area, so the points drawn before the failure stay in the picture.
 * With the wrapper disarmed, a second click has to carry the curve on.
 */
#include "plot/Plot.h"
#include "tests/support/PictureExpectations.h"
#include "tests/window/WindowDriver.h"
#include "window/Form.h"
#include "window/Form1.h"
#include "window/PictureBox.h"
#include "window/StartUp.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Passes every call on to the real area, but fails one PSet while armed.
class FailingOnce final : public platform::DrawingArea {
  public:
    FailingOnce(platform::DrawingArea& area, int failingPoint)
        : area_(area), failing_(failingPoint) {}

    // PSet counts up from 0, so -1 matches no call.
    void disarm() { failing_ = -1; }

    platform::Status Scale(platform::Integer x1, platform::Integer y1, platform::Integer x2,
                           platform::Integer y2) override {
        // Counting restarts here, so while armed the same point fails again after each Scale.
        points_ = 0;
        return area_.Scale(x1, y1, x2, y2);
    }
    platform::Status PSet(float x, float y, std::optional<platform::Colour> colour) override {
        // The count is zero-based: with 900, calls 0 to 899 pass and the 901st fails without
        // reaching the real area.
        return points_++ == failing_ ? -9 : area_.PSet(x, y, colour);
    }
    platform::Status Line(float x1, float y1, float x2, float y2) override {
        return area_.Line(x1, y1, x2, y2);
    }
    void Print(platform::Integer value) override { area_.Print(value); }

  private:
    platform::DrawingArea& area_;
    int failing_;
    int points_ = 0;
};

} // namespace

TEST(UnhandledErrorInAClick, IsShownAndWrittenOutAndTheProgramAnswersTheNextClick) {
    auto project = plotgraphProject();
    std::unique_ptr<FailingOnce> failing;
    project.clickBindings = {{"Command1", [&failing](platform::Window& form) {
                                  // Made on the first click, since the form whose area it wraps is
                                  // built after this binding.
                                  if (!failing) {
                                      failing = std::make_unique<FailingOnce>(
                                          form.drawingArea("PicGraph"), 900);
                                  }
                                  plot::PlotGraph(*failing);
                              }}};
    const auto form = shownForm(project);
    QPushButton& button = command1(*form);
    const auto [shownText, written] = clickAndDismissMessage(button);

    EXPECT_TRUE(shownText.contains("error 480: Drawing call PSet failed with status -9"))
        << shownText.toStdString();
    EXPECT_EQ(written, "plotgraph: error 480: Drawing call PSet failed with status -9");
    // The first 900 samples stay drawn, and nothing right of them.
    const QImage drawn = pictureOf(*form);
    const QSet<QPoint> red = pixelsOfColour(drawn, QColor(255, 0, 0));
    // Keeps the loop below from passing on an empty set.
    EXPECT_GT(red.size(), 500);
    for (const QPoint& pixel : red) {
        ASSERT_LE(pixel.x(), 350);
    }

    failing->disarm();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_GT(pixelsOfColour(pictureOf(*form), QColor(255, 0, 0)).size(), red.size() + 500);
}
