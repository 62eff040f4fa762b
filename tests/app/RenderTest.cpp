/*
 * Runs the program with --render and checks the picture files it leaves: the PNG against the
 * window's own picture after a click, the SVG against the PNG, and the replacing of a file that is
 * already there. The program runs as a separate process, while the window is built and clicked
 * inside the test. The last test goes round the fixture and passes file names as raw bytes.
 */
#include "tests/support/GoogleTestQtPrinters.h"
#include "tests/support/PictureExpectations.h"
#include "tests/support/ProgramRun.h"
#include "window/Form.h"
#include "window/Form1.h"
#include "window/PictureBox.h"

#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const QColor red(255, 0, 0);

class RenderedPicture : public ::testing::Test {
  protected:
    QString pathOf(const QString& name) const { return folder.filePath(name); }

    QImage render(const QString& name) {
        // These checks do not stop the helper, since GoogleTest's ASSERT macros cannot be used in
        // a function that returns a value. A picture that cannot be read comes back as a null
        // image, which the PNG tests check for themselves.
        const ProgramRun run = runProgram({"--render", pathOf(name)});
        EXPECT_EQ(run.exitStatus, 0) << run.errors.toStdString();
        EXPECT_EQ(run.errors, "");
        return QImage(pathOf(name));
    }

    QTemporaryDir folder;
};

// What PicGraph holds after one click in a window on this platform.
QImage windowPictureAfterOneClick() {
    const auto form = window::buildForm(plotgraphProject());
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTest::mouseClick(form->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    // The image is read straight after the click, so the click's handler must have drawn it by
    // then. Both sides are converted to RGB32 because QImage counts images of different formats as
    // unequal.
    return form->pictureBox("PicGraph").image().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST_F(RenderedPicture, PngHoldsExactlyThePixelsOfTheWindowAfterOneClick) {
    const QImage png = render("plot.png");
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), windowPictureAfterOneClick());
}

TEST_F(RenderedPicture, SvgPutsTheRedPointsWhereThePngHasThem) {
    const QImage png = render("plot.png");
    // The renderer is tried before the file exists, so that being valid later can only come from
    // the render in between.
    QSvgRenderer svg(pathOf("plot.svg"));
    ASSERT_FALSE(svg.isValid()) << "the SVG exists before it was rendered";
    render("plot.svg");
    svg.load(pathOf("plot.svg"));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox(), QRect(0, 0, png.width(), png.height()));
    QImage raster(png.size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, and whatever the SVG leaves unpainted must count as white
    // paper.
    raster.fill(Qt::white);
    QPainter painter(&raster);
    svg.render(&painter);
    painter.end();
    // A vector point may be rasterised a pixel off, or blended with its neighbour.
    auto reddish = [](QColor colour) { return colour.red() > 200 && colour.green() < 160; };
    // Looks at the pixel and its eight neighbours, leaving out those beyond the edge: at (0, 0)
    // four are left. Half red on white is (255, 128, 128) and counts as reddish; a quarter is
    // (255, 191, 191) and does not.
    auto redNear = [&](const QImage& image, QPoint pixel) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint near = pixel + QPoint(dx, dy);
                if (image.rect().contains(near) && reddish(image.pixelColor(near))) {
                    return true;
                }
            }
        }
        return false;
    };
    const QSet<QPoint> pngRed = pixelsOfColour(png.convertToFormat(QImage::Format_RGB32), red);
    // Without a fair number of red pixels the loop below would pass on a nearly blank picture.
    ASSERT_GT(pngRed.size(), 1000);
    for (const QPoint& pixel : pngRed) {
        ASSERT_TRUE(redNear(raster, pixel)) << pixel.x() << "," << pixel.y();
    }
    // The opposite direction: red in the SVG must have red near it in the PNG. The loop above
    // alone would accept a raster that is red all over.
    for (int row = 0; row < raster.height(); ++row) {
        for (int column = 0; column < raster.width(); ++column) {
            if (reddish(raster.pixelColor(column, row))) {
                ASSERT_TRUE(redNear(png, QPoint(column, row))) << column << "," << row;
            }
        }
    }
}

TEST_F(RenderedPicture, ReplacesAnExistingFileWhole) {
    QFile old(pathOf("plot.png"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older picture");
    old.close();
    EXPECT_FALSE(render("plot.png").isNull());
    // Hidden files are listed too, so a temporary file left beside the picture would show even if
    // its name began with a dot.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plot.png"});
}

// A file name is bytes: one that is no UTF-8 text is written, and replaced again, as any other.
TEST(RenderToANameThatIsNotText, WritesItAndReplacesItAgain) {
    const QTemporaryDir folder;
    for (const QByteArray& name :
         {QByteArray("\xff\xfe plot\x80.png"), QByteArray("\xc0\xaf.svg")}) {
        // The path is joined from bytes, as a QString could not carry these names unchanged: 0xff,
        // 0xfe and 0x80 standing alone are not UTF-8, nor is the overlong pair 0xc0 0xaf.
        const std::filesystem::path path =
            std::filesystem::path(QFile::encodeName(folder.path()).toStdString()) /
            name.toStdString();
        for (const char* round : {"written", "replaced"}) {
            const ProgramRun run =
                runProgramWithBytes({"--render", QByteArray(path.c_str())}, Launch{folder.path()});
            EXPECT_EQ(run.exitStatus, 0) << round << ": " << run.errors.toStdString();
            EXPECT_EQ(run.errors, "") << round;
            std::ifstream file(path, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(file), {}};
            EXPECT_TRUE(bytes.starts_with(name.endsWith(".png") ? "\x89PNG" : "<svg")) << round;
            // Puts other bytes in the picture's place, so the second round passes only if the
            // program really replaces them. The stream is a temporary and closes at the end of the
            // statement.
            std::ofstream(path, std::ios::binary) << "an older picture";
        }
        std::vector<std::string> entries;
        for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
            entries.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(entries, std::vector<std::string>{name.toStdString()});
        // Empties the folder again, since the check above expects the current name to be its sole
        // entry.
        std::filesystem::remove(path);
    }
}
