#include "picture/ClickReplay.h"
#include "plot/Plot.h"
#include "tests/window/WindowDriver.h"
#include "window/CanvasImage.h"
#include "window/Form.h"
#include "window/Form1.h"
#include "window/PictureBox.h"
#include "window/StartUp.h"

#include <QApplication>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

// A picture by its size and ratio, so that a failed comparison says what it compared.
static void PrintTo(const QImage& image, std::ostream* out) {
    *out << image.width() << " x " << image.height() << " pixels at ratio "
         << image.devicePixelRatio();
}

namespace {

// Passes the drawing calls on to an area until the one at position givesOutAt (counted from 1),
// which fails with a status of its own: a drawing area that gives out part-way through a plot.
class GivesOutAt final : public platform::DrawingArea {
  public:
    GivesOutAt(platform::DrawingArea& area, int givesOutAt) : area_(area), left_(givesOutAt) {}

    platform::Status Scale(platform::Integer x1, platform::Integer y1, platform::Integer x2,
                           platform::Integer y2) override {
        return --left_ == 0 ? -5 : area_.Scale(x1, y1, x2, y2);
    }
    platform::Status PSet(platform::Single x, platform::Single y,
                          std::optional<platform::Colour> colour) override {
        return --left_ == 0 ? -5 : area_.PSet(x, y, colour);
    }
    platform::Status Line(platform::Single x1, platform::Single y1, platform::Single x2,
                          platform::Single y2) override {
        return --left_ == 0 ? -5 : area_.Line(x1, y1, x2, y2);
    }
    void Print(platform::Integer value) override { area_.Print(value); }

  private:
    platform::DrawingArea& area_;
    int left_;
};

// What the windows under test show before their picture is made again: nothing yet, one whole
// plot, or a plot that stopped part-way (its curve half drawn, no axes).
struct ShownBefore {
    const char* name;
    int clicks;
    platform::ClickHandler click;
};

void PrintTo(const ShownBefore& shown, std::ostream* out) {
    *out << shown.name;
}

const ShownBefore shownBefore[] = {
    {"NothingDrawn", 0,
     [](platform::Window& form) { plot::PlotGraph(form.drawingArea("PicGraph")); }},
    {"OnePlot", 1, [](platform::Window& form) { plot::PlotGraph(form.drawingArea("PicGraph")); }},
    {"APlotThatStopped", 1,
     [](platform::Window& form) {
         GivesOutAt area(form.drawingArea("PicGraph"), 1000);
         plot::PlotGraph(area);
     }},
};

// Moves the window to the screen's top left corner, as a user drags it there.
void putOn(window::Form& form, QScreen* screen) {
    form.setScreen(screen);
    form.move(screen->availableGeometry().topLeft());
    QCoreApplication::processEvents();
}

// Form1 with that click, shown on the screen given.
std::unique_ptr<window::Form> formOn(QScreen* screen, const ShownBefore& shown) {
    auto project = plotgraphProject();
    project.clickBindings = {{"Command1", shown.click}};
    window::applyIdentity(project.identity);
    auto form = window::buildForm(project);
    putOn(*form, screen);
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    for (int click = 0; click < shown.clicks; ++click) {
        clickAndDismissMessage(command1(*form));
    }
    return form;
}

// The picture those clicks draw in a canvas of their own at that ratio, in the window's colours.
QImage drawnApart(const ShownBefore& shown, double ratio, const QPalette& palette) {
    picture::Canvas canvas(
        platform::PixelSize{701, 501}, ratio,
        {palette.color(QPalette::Base).rgb(), palette.color(QPalette::Text).rgb()});
    for (int click = 0; click < shown.clicks; ++click) {
        picture::replayClick(shown.click, canvas);
    }
    // A copy: the image only borrows the pixels of a canvas that goes now.
    return window::imageOf(canvas).copy();
}

// The picture box as the screen shows it, its frame and the picture, at the window's ratio.
QImage boxShown(window::Form& form) {
    return form.pictureBox("PicGraph").grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QScreen* plainScreen() {
    return QGuiApplication::screens().at(0);
}

QScreen* scaledScreen() {
    return QGuiApplication::screens().at(1);
}

// A dark theme: light text on a dark page, and a frame shaded to match.
QPalette darkPalette() {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, QColor(48, 48, 52));
    palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
    palette.setColor(QPalette::Base, QColor(24, 26, 30));
    palette.setColor(QPalette::Text, QColor(210, 220, 160));
    palette.setColor(QPalette::Button, QColor(60, 60, 64));
    palette.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    palette.setColor(QPalette::Light, QColor(90, 90, 96));
    palette.setColor(QPalette::Midlight, QColor(75, 75, 80));
    palette.setColor(QPalette::Mid, QColor(40, 40, 44));
    palette.setColor(QPalette::Dark, QColor(16, 16, 18));
    palette.setColor(QPalette::Shadow, QColor(0, 0, 0));
    return palette;
}

class AThemeChange : public ::testing::TestWithParam<ShownBefore> {
  protected:
    void TearDown() override { QApplication::setPalette(lightPalette); }

    const QPalette lightPalette = QApplication::palette();
};

} // namespace

TEST(TheTestScreens, AreAtRatiosOneAndTwo) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    EXPECT_EQ(plainScreen()->devicePixelRatio(), 1);
    EXPECT_EQ(scaledScreen()->devicePixelRatio(), 2);
    EXPECT_EQ(scaledScreen()->availableGeometry().size(), QSize(640, 512));
}

TEST_P(AThemeChange, RedrawsThePictureAndItsFrameAsAWindowOpenedInTheNewTheme) {
    const auto form = formOn(plainScreen(), GetParam());
    const QImage before = boxShown(*form);
    QApplication::setPalette(darkPalette());
    QCoreApplication::processEvents();
    const auto fresh = formOn(plainScreen(), GetParam());
    EXPECT_EQ(pictureOf(*form).pixelColor(0, 0), QColor(24, 26, 30));
    EXPECT_EQ(pictureOf(*form), pictureOf(*fresh));
    EXPECT_EQ(boxShown(*form), boxShown(*fresh));
    EXPECT_NE(boxShown(*form), before);
    // Back to the light theme, the picture is as it was.
    QApplication::setPalette(lightPalette);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxShown(*form), before);
}

// A click that drawn again would end otherwise than it did (here: it stopped the first time
// only) cannot stand for the picture shown, which then stays as it is rather than change.
TEST_F(AThemeChange, LeavesThePictureAsItIsWhenTheClickDrawnAgainWouldEndOtherwise) {
    int runs = 0;
    const ShownBefore stoppedOnce{"StoppedOnce", 1, [&runs](platform::Window& form) {
                                      GivesOutAt area(form.drawingArea("PicGraph"),
                                                      runs++ == 0 ? 1000 : 0);
                                      plot::PlotGraph(area);
                                  }};
    const auto form = formOn(plainScreen(), stoppedOnce);
    const QImage before = pictureOf(*form);
    QApplication::setPalette(darkPalette());
    QCoreApplication::processEvents();
    EXPECT_GE(runs, 2) << "the click was not drawn again";
    EXPECT_EQ(pictureOf(*form), before);
}

INSTANTIATE_TEST_SUITE_P(Form1, AThemeChange, ::testing::ValuesIn(shownBefore),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// A move of the window from one screen to the other.
struct ScreenMove {
    const char* name;
    QScreen* (*from)();
    QScreen* (*to)();
};

void PrintTo(const ScreenMove& move, std::ostream* out) {
    *out << move.name;
}

const ScreenMove screenMoves[] = {
    {"ToTwiceTheRatio", plainScreen, scaledScreen},
    {"ToHalfTheRatio", scaledScreen, plainScreen},
};

class AMoveToAnotherScreen : public ::testing::TestWithParam<std::tuple<ScreenMove, ShownBefore>> {
};

} // namespace

TEST_P(AMoveToAnotherScreen, RedrawsThePictureAtTheNewRatioAsAWindowOpenedThere) {
    const auto& [move, shown] = GetParam();
    const auto form = formOn(move.from(), shown);
    ASSERT_EQ(form->pictureBox("PicGraph").image().devicePixelRatio(),
              move.from()->devicePixelRatio());
    putOn(*form, move.to());
    const auto fresh = formOn(move.to(), shown);
    const QImage moved = form->pictureBox("PicGraph").image();
    EXPECT_EQ(moved.devicePixelRatio(), move.to()->devicePixelRatio());
    EXPECT_EQ(moved.size(), QSize(701, 501) * move.to()->devicePixelRatio());
    EXPECT_EQ(pictureOf(*form), pictureOf(*fresh));
    EXPECT_EQ(pictureOf(*form), drawnApart(shown, move.to()->devicePixelRatio(), form->palette()));
    EXPECT_EQ(boxShown(*form), boxShown(*fresh));
}

INSTANTIATE_TEST_SUITE_P(Form1, AMoveToAnotherScreen,
                         ::testing::Combine(::testing::ValuesIn(screenMoves),
                                            ::testing::ValuesIn(shownBefore)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "With" +
                                    std::get<1>(info.param).name;
                         });

TEST(Form1OnAScreenSmallerThanItsLayout, AsksForNoMoreRoomThanTheScreenHasAndKeepsItsLayout) {
    const auto bornThere = formOn(scaledScreen(), shownBefore[1]);
    const auto movedThere = formOn(plainScreen(), shownBefore[1]);
    EXPECT_EQ(movedThere->minimumSize(), QSize(721, 598));
    putOn(*movedThere, scaledScreen());
    const QSize available = scaledScreen()->availableGeometry().size();
    for (window::Form* form : {bornThere.get(), movedThere.get()}) {
        SCOPED_TRACE(form == bornThere.get() ? "opened there" : "moved there");
        EXPECT_LE(form->minimumSize().width(), available.width());
        EXPECT_LE(form->minimumSize().height(), available.height());
        EXPECT_LE(form->width(), available.width());
        EXPECT_LE(form->height(), available.height());
        EXPECT_EQ(form->pictureBox("PicGraph").geometry(), QRect(8, 8, 705, 505));
        EXPECT_EQ(command1(*form).geometry(), QRect(288, 536, 169, 25));
    }
    // Back on a screen with room for it, the window is never smaller than its layout again.
    putOn(*movedThere, plainScreen());
    EXPECT_EQ(movedThere->minimumSize(), QSize(721, 598));
}

// A message box open over Form1 holds frames and labels of its own among the window's children:
// the move must find the picture box, and only the picture box, to draw again.
TEST(AMoveToAnotherScreenWithAMessageBoxOpen, RedrawsThePictureAndLeavesTheMessageBoxAlone) {
    const ShownBefore& stopped = shownBefore[2];
    const auto form = formOn(plainScreen(), ShownBefore{"NothingYet", 0, stopped.click});
    QImage movedWhileOpen;
    QString message;
    QTimer whileOpen;
    whileOpen.setSingleShot(true);
    QObject::connect(&whileOpen, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        message = box->text();
        putOn(*form, scaledScreen());
        movedWhileOpen = form->pictureBox("PicGraph").image();
        box->accept();
    });
    whileOpen.start(0);
    QTest::mouseClick(&command1(*form), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_FALSE(message.isEmpty()) << "the click brought up no message box";
    EXPECT_EQ(movedWhileOpen.devicePixelRatio(), 2);
    EXPECT_EQ(movedWhileOpen.convertToFormat(QImage::Format_RGB32),
              drawnApart(stopped, 2, form->palette()));
}
