#include "window/Loupe.h"
#include "tests/support/TraceExpectations.h"
#include "tests/window/WindowDriver.h"
#include "window/Form1.h"

#include <QAction>
#include <QClipboard>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Place {
    double column, row;
};

// Where each sample lies in PicGraph's pixels, computed from --calls: the scale's corners (-9, 9)
// and (9, -9) on the outermost pixels of the 701 × 501 picture.
std::vector<Place> samplePlaces() {
    std::vector<Place> places;
    for (const ListedSample& sample : listedSamples()) {
        std::istringstream words(sample.line);
        std::string name;
        float x = 0, y = 0;
        words >> name >> x >> y;
        places.push_back({(double(x) + 9) * 700 / 18, (9 - double(y)) * 500 / 18});
    }
    return places;
}

bool isRed(QRgb pixel) {
    return pixel == qRgb(255, 0, 0);
}

class LoupeOverPicGraph : public ::testing::Test {
  protected:
    void SetUp() override {
        form = shownForm(plotgraphProject());
        QTest::mouseClick(&command1(*form), Qt::LeftButton);
        QCoreApplication::processEvents();
        // Z is the drawing area's key, as H is.
        picGraph().setFocus();
    }
    window::PictureBox& picGraph() { return form->pictureBox("PicGraph"); }
    window::Loupe& loupe() { return *picGraph().loupe(); }
    void movePointer(QPoint pixel) {
        QTest::mouseMove(&picGraph(), picGraph().contentsRect().topLeft() + pixel);
        QCoreApplication::processEvents();
    }
    // The loupe alone, painted over a plain box-sized image.
    QImage loupePixels() {
        QImage image(picGraph().size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        loupe().paint(painter);
        return image;
    }

    std::unique_ptr<window::Form> form;
};

} // namespace

// Every sample in view is a red dot at its own place, however close to others, and every red
// pixel belongs to a sample's dot: the places come from the samples, not from the picture.
TEST_F(LoupeOverPicGraph, PutsEachSampleDotAtItsExactPlace) {
    const std::vector<Place> places = samplePlaces();
    ASSERT_EQ(places.size(), 1800U);
    // Near x = -8.5, where the curve swings within a few samples, near x = 0 and near x = 8.5.
    for (const std::size_t near : {50U, 900U, 1750U}) {
        const QPoint pointer(int(std::lround(places[near].column)),
                             int(std::lround(places[near].row)));
        movePointer(pointer);
        QTest::keyClick(&picGraph(), Qt::Key_Z);
        ASSERT_TRUE(loupe().shown());
        ASSERT_EQ(loupe().magnification(), 8);
        const QRect square = loupe().rect();
        ASSERT_FALSE(square.isEmpty());
        const QImage pixels = loupePixels();
        const QPointF middle = QRectF(square).center();
        const double scale = 8;
        const double radius = 2.4;
        const auto traced = picGraph().trace()->shownSample();
        ASSERT_TRUE(traced);
        std::vector<QPointF> dots;
        int inView = 0;
        for (std::size_t index = 0; index < places.size(); ++index) {
            const QPointF at = middle + QPointF(places[index].column - pointer.x(),
                                                places[index].row - pointer.y()) *
                                            scale;
            dots.push_back(at);
            const QPoint pixel(int(std::floor(at.x())), int(std::floor(at.y())));
            if (!square.adjusted(4, 4, -4, -4).contains(pixel)) {
                continue;
            }
            ++inView;
            // The trace point's ring lies over the dots around it.
            const QPointF ringAt =
                middle + QPointF(places[std::size_t(traced->index)].column - pointer.x(),
                                 places[std::size_t(traced->index)].row - pointer.y()) *
                             scale;
            if (QLineF(at, ringAt).length() < radius + 6 && int(index) != traced->index) {
                continue;
            }
            EXPECT_TRUE(isRed(pixels.pixel(pixel)))
                << "sample " << index << " at " << at.x() << ", " << at.y();
        }
        EXPECT_GT(inView, 3);
        for (int row = square.top(); row <= square.bottom(); ++row) {
            for (int column = square.left(); column <= square.right(); ++column) {
                if (!isRed(pixels.pixel(column, row))) {
                    continue;
                }
                const QPointF centre(column + 0.5, row + 0.5);
                const bool near = std::any_of(dots.begin(), dots.end(), [&](QPointF dot) {
                    return QLineF(centre, dot).length() <= radius + 1.5;
                });
                ASSERT_TRUE(near) << "a red pixel at " << column << ", " << row
                                  << " far from every sample";
            }
        }
        QTest::keyClick(&picGraph(), Qt::Key_Escape);
        EXPECT_FALSE(loupe().shown());
    }
}

TEST_F(LoupeOverPicGraph, ZoomsAmongFourEightAndSixteenAndFollowsTheTrace) {
    QTest::keyClick(&picGraph(), Qt::Key_Z);
    EXPECT_TRUE(loupe().rect().isEmpty()) << "nothing to magnify before a pointer or a trace";
    QTest::keyClick(&picGraph(), Qt::Key_End);
    ASSERT_FALSE(loupe().rect().isEmpty());
    EXPECT_NEAR(loupe().centre().x(), samplePlaces().back().column, 1e-3);
    EXPECT_TRUE(picGraph().contentsRect().contains(loupe().rect()));
    for (const auto& [key, expected] :
         {std::pair{Qt::Key_Plus, 16}, std::pair{Qt::Key_Plus, 16}, std::pair{Qt::Key_Minus, 8},
          std::pair{Qt::Key_Minus, 4}, std::pair{Qt::Key_Minus, 4}}) {
        QTest::keyClick(&picGraph(), key);
        EXPECT_EQ(loupe().magnification(), expected);
    }
    QTest::keyClick(&picGraph(), Qt::Key_Z);
    EXPECT_FALSE(loupe().shown());
    EXPECT_TRUE(loupe().rect().isEmpty());
}

// A key takes the trace, and the loupe with it, away from a pointer resting over the picture; the
// pointer's next move takes both back.
TEST_F(LoupeOverPicGraph, FollowsTheKeysAwayFromAPointerRestingOverThePicture) {
    QTest::keyClick(&picGraph(), Qt::Key_Z);
    const std::vector<Place> places = samplePlaces();
    movePointer({350, 100});
    EXPECT_EQ(loupe().centre(), QPointF(350, 100));
    for (const auto& [key, index] :
         {std::pair{Qt::Key_End, places.size() - 1}, std::pair{Qt::Key_Home, std::size_t{0}}}) {
        QTest::keyClick(&picGraph(), key);
        EXPECT_NEAR(loupe().centre().x(), places[index].column, 1e-3) << key;
        EXPECT_NEAR(loupe().centre().y(), places[index].row, 1e-3) << key;
    }
    movePointer({351, 100});
    EXPECT_EQ(loupe().centre(), QPointF(351, 100));
}

// The loupe lies over the screen only: Copy gives the picture's own pixels.
TEST_F(LoupeOverPicGraph, IsNeverPartOfTheCopiedPicture) {
    const QImage picture = pictureOf(*form);
    picGraph().loupeAction().trigger();
    movePointer({350, 250});
    ASSERT_FALSE(loupe().rect().isEmpty());
    picGraph().copyPicture();
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), picture);
    // The screen shows it.
    const QImage shown =
        picGraph().grab(loupe().rect()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(shown, picture.copy(loupe().rect().translated(-picGraph().contentsRect().topLeft())));
}

// Wherever the pointer is, the edges and corners too, the loupe lies inside the picture and hides
// neither the readout nor the crosshair on the trace point; from the keys as well.
TEST_F(LoupeOverPicGraph, HidesNeitherTheReadoutNorTheTracePoint) {
    QTest::keyClick(&picGraph(), Qt::Key_Z);
    const auto expectClear = [this](const std::string& where) {
        const auto& overlay = picGraph().trace()->overlay();
        ASSERT_TRUE(overlay) << where;
        ASSERT_FALSE(loupe().rect().isEmpty()) << where;
        EXPECT_TRUE(picGraph().contentsRect().contains(loupe().rect())) << where;
        EXPECT_FALSE(loupe().rect().intersects(overlay->readout())) << where;
        EXPECT_FALSE(loupe().rect().intersects(overlay->crosshair())) << where;
    };
    for (const QPoint pointer :
         {QPoint(350, 250), QPoint(699, 250), QPoint(700, 250), QPoint(0, 250), QPoint(699, 2),
          QPoint(700, 500), QPoint(0, 500), QPoint(2, 2), QPoint(350, 0), QPoint(350, 500)}) {
        movePointer(pointer);
        expectClear("pointer at " + std::to_string(pointer.x()) + ", " +
                    std::to_string(pointer.y()));
    }
    for (const Qt::Key key : {Qt::Key_Home, Qt::Key_End}) {
        QTest::keyClick(&picGraph(), key);
        expectClear("trace at the " + std::string(key == Qt::Key_Home ? "first" : "last"));
    }
}
