/*
 * Builds the window from plotgraphProject() and checks its layout, the pixels a click draws and
 * the identity given to the application. The fixture shows a new form for each test and reads the
 * picture in two ways: picture() takes the image the box holds, shown() what the widget paints.
 * Background and axis colours are read from the box's palette, so the checks follow the desktop's
 * theme; only the curve's red is fixed.
 */
#include "window/Form1.h"
#include "tests/support/GoogleTestQtPrinters.h"
#include "tests/support/PictureExpectations.h"
#include "window/Form.h"
#include "window/PictureBox.h"
#include "window/StartUp.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QColor red(255, 0, 0);

class Form1Window : public ::testing::Test {
  protected:
    void SetUp() override {
        form = window::buildForm(plotgraphProject());
        form->show();
        // A fatal failure in SetUp keeps the test body from running, so no test clicks in a window
        // that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    window::PictureBox& picGraph() { return form->pictureBox("PicGraph"); }
    QPushButton& command1() { return *form->findChild<QPushButton*>("Command1"); }
    // Brought to one pixel format, as QImage finds images of different formats unequal.
    QImage picture() { return picGraph().image().convertToFormat(QImage::Format_RGB32); }
    QColor background() { return picGraph().palette().color(QPalette::Base); }
    QColor foreground() { return picGraph().palette().color(QPalette::Text); }

    void click() {
        QTest::mouseClick(&command1(), Qt::LeftButton);
        // Lets events still waiting, such as repaints, be handled before a test reads the picture.
        QCoreApplication::processEvents();
    }

    // What the screen shows of the drawing area, painted through the widget.
    QImage shown() {
        // contentsRect leaves out the frame, so the result has the size of picture() and can be
        // compared with it directly.
        window::PictureBox& box = picGraph();
        return box.grab(box.contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<window::Form> form;
};

} // namespace

TEST_F(Form1Window, IsLaidOutAsStoredInLogicalPixels) {
    EXPECT_EQ(form->windowTitle(), "Form1");
    EXPECT_EQ(form->size(), QSize(721, 598));
    // The frame takes two pixels on each side: 701 + 2 + 2 = 705 across and 501 + 2 + 2 = 505
    // down.
    EXPECT_EQ(picGraph().geometry(), QRect(8, 8, 705, 505));
    EXPECT_EQ(picGraph().image().size(), QSize(701, 501));
    EXPECT_EQ(command1().geometry(), QRect(288, 536, 169, 25));
    EXPECT_EQ(command1().text(),
              QString::fromUtf8("\xD0\x93\xD1\x80\xD0\xB0\xD1\x84\xD0\xB8\xD0\xBA"));
}

TEST_F(Form1Window, ShowsOnlyTheBackgroundBeforeTheFirstClick) {
    const QImage image = picture();
    // The set holds each matching pixel once, so equal counts mean that the whole picture is
    // background.
    EXPECT_EQ(pixelsOfColour(image, background()).size(), image.width() * image.height());
}

TEST_F(Form1Window, AClickDrawsTheCurveInRedWhereTheSamplesMapAndNowhereElse) {
    click();
    const QImage image = picture();
    // Checked both ways: red may appear only where a sample maps, and a sample's pixel must be red
    // unless something may cover it.
    const QSet<QPoint> expected = curvePixels(image.size());
    const QSet<QPoint> drawnRed = pixelsOfColour(image, red);
    EXPECT_TRUE(expected.contains(drawnRed)) << "red pixels outside the samples";
    // Near the axes the axes and the labels are drawn over the curve.
    for (const QPoint& pixel : expected) {
        // The axes lie in row 250 and column 350, the middle of 501 rows and 701 columns. Rows
        // from 249 down are skipped because the axis and the labels under it may hide the curve.
        if (pixel.y() < 249 && pixel.x() != 350) {
            EXPECT_TRUE(drawnRed.contains(pixel)) << pixel.x() << "," << pixel.y();
        }
    }
}

TEST_F(Form1Window, AClickDrawsBothAxesThroughTheOriginAndTheirLabels) {
    click();
    const QImage image = picture();
    for (int column = 0; column < image.width(); ++column) {
        // ASSERT stops at the first wrong pixel, so a missing axis gives one message and not
        // hundreds.
        ASSERT_EQ(image.pixelColor(column, 250), foreground()) << "column " << column;
    }
    for (int row = 0; row < image.height(); ++row) {
        ASSERT_EQ(image.pixelColor(350, row), foreground()) << "row " << row;
    }
    // The label of tick -5 starts at its tick, below and to the right of it; nothing is written
    // above and to the left of it.
    const QColor back = background();
    // Counts pixels that are neither background nor curve. QRect's bottom and right are the last
    // row and column inside it, hence the <= in both loops.
    auto inkIn = [&](QRect box) {
        int ink = 0;
        for (int row = box.top(); row <= box.bottom(); ++row) {
            for (int column = box.left(); column <= box.right(); ++column) {
                ink +=
                    image.pixelColor(column, row) != back && image.pixelColor(column, row) != red;
            }
        }
        return ink;
    };
    const int tickColumn = 155;
    // Covers columns 156 to 169 and rows 251 to 266; starting one row below the axis keeps the
    // axis itself out of the count. The next box takes the same rows in columns 141 to 154.
    EXPECT_GT(inkIn(QRect(tickColumn + 1, 251, 14, 16)), 5);
    EXPECT_EQ(inkIn(QRect(tickColumn - 14, 251, 14, 16)), 0);
}

TEST_F(Form1Window, ASecondClickLeavesTheSamePicture) {
    click();
    const QImage once = picture();
    click();
    // Plotting over an earlier plot must add nothing, such as edges darkened by blending twice.
    EXPECT_EQ(picture(), once);
}

TEST_F(Form1Window, KeepsThePictureWhenRepaintedHiddenOrResized) {
    click();
    const QImage drawn = picture();
    EXPECT_EQ(shown(), drawn);
    form->hide();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Smaller than the layout in both directions, while the later 900 x 700 is larger; the box and
    // the button must keep their places and not stretch with the window.
    form->resize(300, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(picGraph().geometry(), QRect(8, 8, 705, 505));
    form->resize(900, 700);
    form->repaint();
    EXPECT_EQ(picGraph().geometry(), QRect(8, 8, 705, 505));
    EXPECT_EQ(command1().geometry(), QRect(288, 536, 169, 25));
    EXPECT_EQ(shown(), drawn);
}

TEST(ProgramIdentity, NamesTheVersionDesktopFileAndAnIconOfThreeImages) {
    const auto identity = plotgraphProject().identity;
    // Sets values of the whole application, not of a window, so they are read back from the
    // application classes and no form is needed.
    window::applyIdentity(identity);
    EXPECT_EQ(QCoreApplication::applicationVersion(), "1.00");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "io.plotgraph.Plotgraph");
    // 32 x 32 in 2 colours, 32 x 32 and 16 x 16 in 16 colours.
    struct IconImage {
        QSize size;
        int mostColours;
    };
    // Compared by index, so the order of the project's icon images matters too.
    const IconImage expected[] = {{QSize(32, 32), 2}, {QSize(32, 32), 16}, {QSize(16, 16), 16}};
    ASSERT_EQ(identity.iconImages.size(), std::size(expected));
    for (std::size_t index = 0; index < std::size(expected); ++index) {
        const QImage image(identity.iconImages[index]);
        EXPECT_EQ(image.size(), expected[index].size) << index;
        EXPECT_LE(image.colorCount(), expected[index].mostColours) << index;
    }
    // The window system picks by size; two images of one size are one choice to it.
    const QIcon icon = QGuiApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(32, 32), QSize(16, 16)}));
}
