/*
 * Renders the picture with the built program under several environments and holds the PNG and SVG
 * it writes against the golden files, byte for byte. A second suite leaves the program out: it
 * rasterises the golden SVG with Qt and with rsvg-convert and compares each result with the golden
 * PNG, so the two golden files are checked against each other too.
 */
#include "tests/ProgramRun.h"
#include "tests/RasterComparison.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The pictures --render makes, against the ones kept in the golden folder, which were looked at
// and found right: the red curve above the horizontal axis, both axes through the centre, and the
// numbers along both.

namespace {

// The size the golden PNG and both rasterised SVGs must have. The rsvg-convert arguments below
// repeat it as text, so the two change together.
const QSize picGraph(701, 501);

QString goldenPath(const QString& name) {
    return QString(PLOTGRAPH_GOLDEN_DIR) + "/" + name;
}

// A file that cannot be opened reads as empty, so callers must rule out an empty golden before
// comparing.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One pixel format for both sides, so that equality rests on the pixels and not on how a file
// stores them. A file that cannot be loaded gives a null image.
QImage rgbImage(const QString& path) {
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// A user's environment that must not change the picture: the labels come from one font file and
// the picture is drawn without any toolkit.
struct Environment {
    const char* name;
    // As env(1) takes them, before the program; %1 stands for an empty fontconfig file.
    QStringList settings;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Environment.
void PrintTo(const Environment& environment, std::ostream* out) {
    *out << environment.name;
}

class GoldenPicture : public testing::TestWithParam<Environment> {
  protected:
    // The settings go to env(1) ahead of the program, as in: env
    // FONTCONFIG_FILE=<folder>/fonts.conf <program> --render <folder>/plot.png. The configuration
    // is written for each run, even where no setting names it.
    ProgramRun render(const QString& name) {
        QFile configuration(folder.filePath("fonts.conf"));
        EXPECT_TRUE(configuration.open(QIODevice::WriteOnly));
        configuration.write("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
        // Closing flushes the text to disk before the program starts.
        configuration.close();
        QStringList arguments;
        for (const QString& setting : GetParam().settings) {
            arguments << QString(setting).replace("%1", configuration.fileName());
        }
        arguments << PLOTGRAPH_EXECUTABLE << "--render" << folder.filePath(name);
        return runProcess("env", arguments, Launch{folder.path()});
    }

    // GoogleTest makes a new fixture for each environment, so no run finds another environment's
    // pictures here.
    QTemporaryDir folder;
};

} // namespace

TEST_P(GoldenPicture, RenderIsTheGoldenPictureSayingNothing) {
    for (const QString name : {"plot.png", "plot.svg"}) {
        SCOPED_TRACE(name.toStdString());
        const ProgramRun run = render(name);
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.errors, "");
        EXPECT_EQ(run.out, "");
        if (name.endsWith(".png")) {
            // The pixels first, so that a change of the encoder's settings shows as what it is.
            const QImage golden = rgbImage(goldenPath(name));
            // Stops the test when the golden is missing: two null images would compare equal.
            ASSERT_EQ(golden.size(), picGraph);
            EXPECT_EQ(rgbImage(folder.filePath(name)), golden);
        }
        const QByteArray golden = contentsOf(goldenPath(name));
        ASSERT_FALSE(golden.isEmpty());
        // Compared inside EXPECT_TRUE so that a failure does not print both files.
        EXPECT_TRUE(contentsOf(folder.filePath(name)) == golden) << "not the golden's bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(Environments, GoldenPicture,
                         testing::Values(Environment{"Plain", {}},
                                         Environment{"EmptyFontConfiguration",
                                                     {"FONTCONFIG_FILE=%1"}},
                                         Environment{"FontDpi144", {"QT_FONT_DPI=144"}},
                                         Environment{"NoRuntimeFolder", {"-u", "XDG_RUNTIME_DIR"}}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

QImage rasterisedByQt(const QString& svg, std::string&) {
    QSvgRenderer renderer(svg);
    QImage image(picGraph, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), picGraph));
    painter.end();
    return image;
}

// Without the tool it gives a reason and a null image, and the test skips before looking at the
// image. If the tool runs but writes no picture, the null image fails the size check instead.
QImage rasterisedByRsvg(const QString& svg, std::string& skipped) {
    const QString program = QStandardPaths::findExecutable("rsvg-convert");
    if (program.isEmpty()) {
        skipped = "rsvg-convert is not installed (librsvg2-bin)";
        return {};
    }
    QTemporaryDir folder;
    const QString png = folder.filePath("rsvg.png");
    const ProgramRun run =
        runProcess(program, {"-w", "701", "-h", "501", "-o", png, svg}, Launch{folder.path()});
    EXPECT_EQ(run.exitStatus, 0) << run.errors.toStdString();
    return rgbImage(png);
}

struct Rasteriser {
    const char* name;
    QImage (*rasterise)(const QString& svg, std::string& skipped);
};

void PrintTo(const Rasteriser& rasteriser, std::ostream* out) {
    *out << rasteriser.name;
}

class GoldenSvgRasterised : public testing::TestWithParam<Rasteriser> {};

} // namespace

TEST_P(GoldenSvgRasterised, HasTheRedAndTheDarkOfThePngWithinAPixel) {
    std::string skipped;
    const QImage svg = GetParam().rasterise(goldenPath("plot.svg"), skipped);
    if (!skipped.empty()) {
        GTEST_SKIP() << skipped;
    }
    ASSERT_EQ(svg.size(), picGraph);
    expectRedAndDarkWithinAPixel(rgbImage(goldenPath("plot.png")), "PNG", svg, "SVG");
}

INSTANTIATE_TEST_SUITE_P(Rasterisers, GoldenSvgRasterised,
                         testing::Values(Rasteriser{"QSvgRenderer", rasterisedByQt},
                                         Rasteriser{"RsvgConvert", rasterisedByRsvg}),
                         [](const auto& info) { return std::string(info.param.name); });
