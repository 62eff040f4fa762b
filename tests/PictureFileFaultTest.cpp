/*
 * Checks that writing a picture through Qt either puts a whole file in place or changes nothing in
 * the folder. Each row of the fault table gets a fresh folder with two older pictures, and the
 * parameterised test checks the error raised, the names left, the old bytes and the old inode. The
 * two plain tests cover success: an older file gives way to a complete PNG or SVG, and the format
 * follows from the ending of the name.
 */
#include "platform/qt/PictureFile.h"
#include "plot/Plot.h"
#include "tests/ErrorExpectations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::DrawingArea;
using platform::ErrorNumber;
using platform::PictureFormat;

namespace {

const platform::Appearance appearance{Qt::white, Qt::black, QFont()};
const QSize picGraph(701, 501);

// The whole curve drawn, then an axis that fails: as much of a picture as a fault can leave.
void plotThenFail(DrawingArea& area) {
    // The curve goes first so that the writer already has output when the error comes; a writer
    // that put its file in place early would be caught.
    PlotGraph(area);
    platform::raiseDrawingCallError(platform::DrawingOperation::Line, -4);
}

struct PictureFault {
    const char* name;
    const char* file;
    QSize area;
    void (*draw)(DrawingArea&);
    ErrorNumber number;
    // %1 stands for the file's path.
    QString message;
};

void PrintTo(const PictureFault& fault, std::ostream* out) {
    *out << fault.name;
}

// Gives 0 when stat fails, as for new.png before the write, and the test takes 0 to mean that
// there is no older inode to compare.
ino_t inodeOf(const QString& path) {
    struct stat status {};
    return stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// A folder holding an older picture of each format.
class PictureFileFault : public ::testing::TestWithParam<PictureFault> {
  protected:
    void SetUp() override {
        for (const char* name : {"older.png", "older.svg"}) {
            QFile older(folder.filePath(name));
            ASSERT_TRUE(older.open(QIODevice::WriteOnly));
            older.write("an older picture");
        }
    }

    // Hidden and system entries are listed too, so a leftover temporary file with a leading dot
    // shows. QDir sorts by name unless told otherwise, which lets the test compare with a fixed
    // list.
    QStringList entries() const {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder;
};

} // namespace

TEST_P(PictureFileFault, RaisesTheErrorAndLeavesNoFileAndTheOlderOneUntouched) {
    const auto& fault = GetParam();
    const QString path = folder.filePath(fault.file);
    const ino_t olderInode = inodeOf(path);
    expectRuntimeError(
        [&] {
            platform::writePicture(path, *platform::pictureFormatFor(path), fault.area, appearance,
                                   fault.draw);
        },
        fault.number, fault.message.arg(path).toStdString());
    EXPECT_EQ(entries(), (QStringList{"older.png", "older.svg"}));
    for (const char* name : {"older.png", "older.svg"}) {
        QFile older(folder.filePath(name));
        ASSERT_TRUE(older.open(QIODevice::ReadOnly));
        EXPECT_EQ(older.readAll(), "an older picture") << name;
    }
    // Equal bytes would not show a file swapped for a copy of itself, so the inode has to be the
    // same as well.
    if (olderInode != 0) {
        EXPECT_EQ(inodeOf(path), olderInode) << "the older file was replaced";
    }
}

// A failing drawing is tried on new and older files in both formats. The 0 by 0 rows use the plain
// PlotGraph, so their error comes from the size. GoogleTest needs the names to be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Table, PictureFileFault,
    ::testing::Values(
        PictureFault{"NewPngOfAFailingPlot", "new.png", picGraph, plotThenFail,
                     ErrorNumber::DrawingCallFailed, "Drawing call Line failed with status -4"},
        PictureFault{"NewSvgOfAFailingPlot", "new.svg", picGraph, plotThenFail,
                     ErrorNumber::DrawingCallFailed, "Drawing call Line failed with status -4"},
        PictureFault{"OlderPngOfAFailingPlot", "older.png", picGraph, plotThenFail,
                     ErrorNumber::DrawingCallFailed, "Drawing call Line failed with status -4"},
        PictureFault{"OlderSvgOfAFailingPlot", "older.svg", picGraph, plotThenFail,
                     ErrorNumber::DrawingCallFailed, "Drawing call Line failed with status -4"},
        PictureFault{"NewPngOfNoSize", "new.png", QSize(0, 0), PlotGraph,
                     ErrorNumber::CannotWriteFile, "Cannot write '%1': the picture has no pixels"},
        PictureFault{"OlderSvgOfNoSize", "older.svg", QSize(0, 0), PlotGraph,
                     ErrorNumber::CannotWriteFile, "Cannot write '%1': the picture has no pixels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureFile, ReplacesAnOlderFileWholeOnceThePictureIsComplete) {
    QTemporaryDir folder;
    for (const char* name : {"plot.png", "plot.svg"}) {
        const QString path = folder.filePath(name);
        QFile older(path);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("an older picture");
        // Closing flushes the old bytes and lets the same QFile be opened again below, by name, on
        // whatever file is then at the path.
        older.close();
        platform::writePicture(path, *platform::pictureFormatFor(path), picGraph, appearance,
                               PlotGraph);
        ASSERT_TRUE(older.open(QIODevice::ReadOnly));
        const QByteArray written = older.readAll();
        EXPECT_TRUE(written.startsWith(QString(name).endsWith("png") ? "\x89PNG" : "<?xml"))
            << name;
        EXPECT_TRUE(
            written.endsWith(QString(name).endsWith("png") ? "IEND\xae\x42\x60\x82" : "</svg>\n"))
            << name;
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"plot.png", "plot.svg"}));
}

TEST(PictureFile, TakesTheFormatFromTheEndingOfNamesOfAnyLength) {
    const QString longName(40000, 'a');
    EXPECT_EQ(platform::pictureFormatFor(longName + ".png"), PictureFormat::Png);
    EXPECT_EQ(platform::pictureFormatFor(longName + ".SVG"), PictureFormat::Svg);
    EXPECT_EQ(platform::pictureFormatFor(longName + ".png.txt"), std::nullopt);
    // Here .png belongs to the folder and not to the file, so the name has no format.
    EXPECT_EQ(platform::pictureFormatFor("folder.png/plot"), std::nullopt);
    EXPECT_EQ(platform::pictureFormatFor("plot.Png"), PictureFormat::Png);
}
