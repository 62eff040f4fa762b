#include "tests/support/GoogleTestQtPrinters.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/RasterComparison.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

// The pictures --render makes, against the ones kept in the golden folder, which were looked at
// and found right: the red curve above the horizontal axis, both axes through the centre, and the
// numbers along both.

namespace {

const QSize picGraph(701, 501);

QString goldenPath(const QString& name) {
    return QString(PLOTGRAPH_GOLDEN_DIR) + "/" + name;
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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

void PrintTo(const Environment& environment, std::ostream* out) {
    *out << environment.name;
}

class GoldenPicture : public testing::TestWithParam<Environment> {
  protected:
    ProgramRun render(const QString& name) {
        QFile configuration(folder.filePath("fonts.conf"));
        EXPECT_TRUE(configuration.open(QIODevice::WriteOnly));
        configuration.write("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
        configuration.close();
        QStringList arguments;
        for (const QString& setting : GetParam().settings) {
            arguments << QString(setting).replace("%1", configuration.fileName());
        }
        arguments << PLOTGRAPH_EXECUTABLE << "--render" << folder.filePath(name);
        return runProcess("env", arguments, Launch{folder.path()});
    }

    QTemporaryDir folder;
};

} // namespace

TEST_P(GoldenPicture, RenderIsTheGoldenPictureSayingNothing) {
    for (const QString name : {"plot.png", "plot.svg", "plot.pdf"}) {
        SCOPED_TRACE(name.toStdString());
        const ProgramRun run = render(name);
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.errors, "");
        EXPECT_EQ(run.out, "");
        if (name.endsWith(".png")) {
            // The pixels first, so that a change of the encoder's settings shows as what it is.
            const QImage golden = rgbImage(goldenPath(name));
            ASSERT_EQ(golden.size(), picGraph);
            EXPECT_EQ(rgbImage(folder.filePath(name)), golden);
        }
        const QByteArray golden = contentsOf(goldenPath(name));
        ASSERT_FALSE(golden.isEmpty());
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

// The program's output of a tool that must be installed, or nothing with the reason it was skipped.
ProgramRun runTool(const QString& name, const char* package, const QStringList& arguments,
                   const QString& folder, std::string& skipped) {
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty()) {
        skipped = name.toStdString() + " is not installed (" + package + ")";
        return {};
    }
    const ProgramRun run = runProcess(program, arguments, Launch{folder});
    EXPECT_FALSE(run.crashed) << name.toStdString();
    EXPECT_EQ(run.exitStatus, 0) << name.toStdString() << ": " << run.errors.toStdString();
    return run;
}

QImage rasterisedByQt(const QString& svg, std::string&) {
    QSvgRenderer renderer(svg);
    QImage image(picGraph, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), picGraph));
    painter.end();
    return image;
}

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

// A PDF at 96 dots an inch, where a point is 4/3 of a pixel, as poppler draws it.
QImage rasterisedByPoppler(const QString& pdf, std::string& skipped) {
    QTemporaryDir folder;
    const QString png = folder.filePath("poppler");
    runTool("pdftoppm", "poppler-utils", {"-r", "96", "-png", "-singlefile", pdf, png},
            folder.path(), skipped);
    return skipped.empty() ? rgbImage(png + ".png") : QImage();
}

// The same as MuPDF draws it.
QImage rasterisedByMupdf(const QString& pdf, std::string& skipped) {
    QTemporaryDir folder;
    const QString png = folder.filePath("mupdf.png");
    runTool("mutool", "mupdf-tools", {"draw", "-q", "-r", "96", "-o", png, pdf}, folder.path(),
            skipped);
    return skipped.empty() ? rgbImage(png) : QImage();
}

struct Rasteriser {
    const char* name;
    // The golden picture it draws.
    const char* golden;
    QImage (*rasterise)(const QString& picture, std::string& skipped);
};

void PrintTo(const Rasteriser& rasteriser, std::ostream* out) {
    *out << rasteriser.name;
}

class GoldenVectorRasterised : public testing::TestWithParam<Rasteriser> {};

} // namespace

TEST_P(GoldenVectorRasterised, HasTheRedAndTheDarkOfThePngWithinAPixel) {
    std::string skipped;
    const QImage svg = GetParam().rasterise(goldenPath(GetParam().golden), skipped);
    if (!skipped.empty()) {
        GTEST_SKIP() << skipped;
    }
    ASSERT_EQ(svg.size(), picGraph);
    expectRedAndDarkWithinAPixel(rgbImage(goldenPath("plot.png")), "PNG", svg, GetParam().golden);
}

INSTANTIATE_TEST_SUITE_P(Rasterisers, GoldenVectorRasterised,
                         testing::Values(Rasteriser{"QSvgRenderer", "plot.svg", rasterisedByQt},
                                         Rasteriser{"RsvgConvert", "plot.svg", rasterisedByRsvg},
                                         Rasteriser{"Pdftoppm", "plot.pdf", rasterisedByPoppler},
                                         Rasteriser{"MutoolDraw", "plot.pdf", rasterisedByMupdf}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// What a PDF tool says of the golden PDF, or nothing with the reason it was skipped.
struct PdfCheck {
    const char* name;
    const char* tool;
    const char* package;
    QStringList arguments;
    // The start of a line the tool's output must hold, or that it must not.
    QString line;
    bool present;
    // Whether that line must be the output's last.
    bool last = false;
};

void PrintTo(const PdfCheck& check, std::ostream* out) {
    *out << check.name;
}

class GoldenPdf : public testing::TestWithParam<PdfCheck> {};

} // namespace

TEST_P(GoldenPdf, IsWhatThePdfToolsExpect) {
    std::string skipped;
    const QTemporaryDir folder;
    const ProgramRun run = runTool(GetParam().tool, GetParam().package,
                                   QStringList(GetParam().arguments) << goldenPath("plot.pdf"),
                                   folder.path(), skipped);
    if (!skipped.empty()) {
        GTEST_SKIP() << skipped;
    }
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    const auto found = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith(GetParam().line);
    });
    EXPECT_EQ(found != lines.end(), GetParam().present) << run.out.toStdString();
    if (GetParam().last) {
        EXPECT_EQ(found + 1, lines.end()) << run.out.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tools, GoldenPdf,
    testing::Values(
        PdfCheck{"QpdfFindsNoFault",
                 "qpdf",
                 "qpdf",
                 {"--check"},
                 "No syntax or stream encoding errors found; the file may still contain",
                 true},
        PdfCheck{"QpdfFindsNoWarning", "qpdf", "qpdf", {"--check"}, "WARNING", false},
        PdfCheck{"QpdfFindsNoError", "qpdf", "qpdf", {"--check"}, "ERROR", false},
        // 701 x 501 pixels at 96 an inch.
        PdfCheck{"PdfinfoPageSize",
                 "pdfinfo",
                 "poppler-utils",
                 {},
                 "Page size:       525.75 x "
                 "375.75 pts",
                 true},
        PdfCheck{"PdfinfoOnePage", "pdfinfo", "poppler-utils", {}, "Pages:           1", true},
        // The table's heading and its rule, and no font below them.
        PdfCheck{"PdffontsListsNoFont",
                 "pdffonts",
                 "poppler-utils",
                 {},
                 "------------------------------------ ----------------- ---------------- --- "
                 "--- --- ---------",
                 true,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });
