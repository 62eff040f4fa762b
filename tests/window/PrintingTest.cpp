#include "files/PictureFile.h"
#include "picture/Canvas.h"
#include "platform/RuntimeError.h"
#include "plot/Plot.h"
#include "tests/support/RasterComparison.h"
#include "tests/window/StoppedPlot.h"
#include "tests/window/WindowDriver.h"
#include "window/CanvasImage.h"
#include "window/Form1.h"
#include "window/LocalePaper.h"
#include "window/PrintToFileDialog.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <locale.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// Printing is tested on Qt's own PDF printer, as the print dialog's "Print to File" sets it up; a
// real print server is the end-to-end test's (tests/e2e/print_end_to_end.sh).

namespace {

// No test reaches a real print server, whatever the machine has: a printer the tests make is a PDF
// file or none. Set before any test runs, as the CUPS library reads it once.
const bool noPrintServer = qputenv("CUPS_SERVER", "/dev/null/no-print-server");

const QSize picGraph(701, 501);

// The picture of one click at ratio 1 in the default colours, as --render writes it to a PNG.
QImage renderedPicture() {
    picture::Canvas canvas({picGraph.width(), picGraph.height()}, 1, {});
    platform::clearFloatingPointFlags();
    plot::PlotGraph(canvas);
    // A copy: the image only borrows the canvas's pixels.
    return window::imageOf(canvas).copy();
}

// A file of the user's own where a printed page may go; and whether it is still that file.
bool writeUsersOwn(QFile& file) {
    const bool opened = file.open(QIODevice::WriteOnly);
    const bool written = opened && file.write("the user's own") == 14;
    file.close();
    return written;
}

bool isUsersOwn(QFile& file) {
    const bool opened = file.open(QIODevice::ReadOnly);
    const bool same = opened && file.readAll() == "the user's own";
    file.close();
    return same;
}

// Empty when poppler's tools are there, else why the test cannot look at a PDF.
std::string popplerMissing() {
    for (const char* tool : {"pdfimages", "pdftoppm"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            return std::string(tool) + " is not installed (poppler-utils)";
        }
    }
    return {};
}

// Runs one of poppler's tools to its end; returns what it wrote to standard output.
QString toolOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << tool.toStdString() << " did not finish";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The one image on the PDF's page, as pdfimages lists it.
struct PrintedImage {
    int width = 0;
    int height = 0;
    int dotsPerInchAcross = 0;
    int dotsPerInchDown = 0;
};

// The images of the PDF, or none when it cannot be read.
std::vector<PrintedImage> imagesIn(const QString& pdf) {
    const QString listing = toolOutput("pdfimages", {"-list", pdf});
    std::vector<PrintedImage> images;
    // Two heading lines, then: page num type width height color comp bpc enc interp object ID
    // x-ppi y-ppi size ratio.
    const QStringList lines = listing.split('\n', Qt::SkipEmptyParts);
    for (qsizetype line = 2; line < lines.size(); ++line) {
        const QStringList fields = lines[line].split(' ', Qt::SkipEmptyParts);
        if (fields.size() >= 14) {
            images.push_back(
                {fields[3].toInt(), fields[4].toInt(), fields[12].toInt(), fields[13].toInt()});
        }
    }
    return images;
}

// The PDF's page as poppler rasterises it at 96 pixels an inch, one pixel of the picture's to one.
QImage pageAt96PixelsAnInch(const QString& pdf) {
    const QTemporaryDir folder;
    toolOutput("pdftoppm", {"-r", "96", "-png", "-singlefile", pdf, folder.filePath("page")});
    return QImage(folder.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
}

// The colours of the picture as poppler shows a page at 96 pixels an inch. It puts the picture's
// image on one pixel more than it has across and down, so that a pixel of the picture may be shared
// between two of the page's, and the numbers drawn at the printer's resolution have edges of their
// own: half a red or black pixel is clearly one, a quarter is one in part. The numbers' glyphs,
// drawn from their outlines at the printer's resolution rather than fitted to 12 pixels a line as
// on the screen, may lie up to two pixels from the screen's.
bool isPartlyRed(QRgb pixel) {
    return qRed(pixel) > 200 && qRed(pixel) - qGreen(pixel) > 48 && qRed(pixel) - qBlue(pixel) > 48;
}

bool isClearlyRed(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 128 && qBlue(pixel) < 128;
}

bool isPartlyDark(QRgb pixel) {
    return qRed(pixel) < 192 && qGreen(pixel) < 192 && qBlue(pixel) < 192;
}

const std::initializer_list<NamedKind> printedKinds = {{"red", isClearlyRed, isPartlyRed, 1},
                                                       {"dark", isDark, isPartlyDark, 2}};

// The picture with a white border of one pixel, and the part of the page around it that the
// picture at corner would take with that border: a pixel at the picture's edge then has its
// neighbours on the page to be found among, where poppler widens the image.
QImage withBorder(const QImage& picture) {
    QImage bordered(picture.size() + QSize(2, 2), QImage::Format_RGB32);
    bordered.fill(Qt::white);
    QPainter(&bordered).drawImage(1, 1, picture);
    return bordered;
}

QImage partAround(const QImage& page, QPoint corner, QSize picture) {
    return page.copy(QRect(corner - QPoint(1, 1), picture + QSize(2, 2)));
}

// How many pixels of the picture have none of their kind within a pixel in the page at corner.
int strayPixelsAt(const QImage& picture, const QImage& page, QPoint corner) {
    const QImage bordered = withBorder(picture);
    const QImage part = partAround(page, corner, picture.size());
    int stray = 0;
    for (const auto& [name, clearly, partly, reach] : printedKinds) {
        int ofKind = 0;
        std::string where;
        stray += strayPixels(bordered, part, clearly, partly, reach, ofKind, where) +
                 strayPixels(part, bordered, clearly, partly, reach, ofKind, where);
    }
    return stray;
}

// Where the picture lies on the page: within a pixel of the page's centre, where it matches best.
QPoint pictureCorner(const QImage& picture, const QImage& page) {
    const QPoint centred((page.width() - picture.width()) / 2,
                         (page.height() - picture.height()) / 2);
    QPoint best = centred;
    int fewest = strayPixelsAt(picture, page, centred);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint corner = centred + QPoint(dx, dy);
            if (const int stray = strayPixelsAt(picture, page, corner); stray < fewest) {
                fewest = stray;
                best = corner;
            }
        }
    }
    return best;
}

// Pixels of the page outside the picture that are not white, what the printer should not mark;
// the first few are named in where.
int markedOutside(const QImage& page, QRect picture, std::string& where) {
    int marked = 0;
    for (int row = 0; row < page.height(); ++row) {
        for (int column = 0; column < page.width(); ++column) {
            if (!picture.contains(column, row) && qGray(page.pixel(column, row)) < 250 &&
                marked++ < 5) {
                where += " (" + std::to_string(column) + ", " + std::to_string(row) + ")";
            }
        }
    }
    return marked;
}

// The page of a printed PDF holds the picture of one click in its centre, in the default colours,
// and nothing else.
void expectThePictureCentredOnThePage(const QString& pdf) {
    const QImage page = pageAt96PixelsAnInch(pdf);
    ASSERT_FALSE(page.isNull());
    const QImage picture = renderedPicture();
    const QRect placed(pictureCorner(picture, page), picture.size());
    // Two pixels of slack all round: the picture is found to a pixel, and poppler widens it by one.
    std::string where;
    EXPECT_EQ(markedOutside(page, placed.adjusted(-2, -2, 2, 2), where), 0)
        << "marked outside the picture at (" << placed.x() << ", " << placed.y() << "):" << where;
    expectKindsWithinAPixel(withBorder(picture), "--render picture",
                            partAround(page, placed.topLeft(), picture.size()), "printed page",
                            printedKinds);
}

// A page a user can choose in the print dialog, and the resolution the printer has.
struct PageChoice {
    const char* name;
    QPageSize::PageSizeId paper;
    QPageLayout::Orientation orientation;
    bool wholePaper;
    int printerResolution;
};

void PrintTo(const PageChoice& choice, std::ostream* out) {
    *out << choice.name;
}

class PrintingToAPdfFile : public testing::TestWithParam<PageChoice> {
  protected:
    void SetUp() override {
        form = shownForm(plotgraphProject());
        QTest::mouseClick(&command1(*form), Qt::LeftButton);
    }

    window::PictureBox& picGraphBox() { return form->pictureBox("PicGraph"); }

    // A printer for a PDF file, as the print dialog leaves it when the user prints to a file.
    static std::shared_ptr<QPrinter> pdfPrinter(const QString& file, const PageChoice& choice) {
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        printer->setResolution(choice.printerResolution);
        printer->setPageSize(QPageSize(choice.paper));
        printer->setPageOrientation(choice.orientation);
        printer->setFullPage(choice.wholePaper);
        return printer;
    }

    const QTemporaryDir folder;
    std::unique_ptr<window::Form> form;
};

} // namespace

TEST_P(PrintingToAPdfFile, PutsThePictureAtItsTrueSizeInTheCentreAsShapes) {
    if (const std::string missing = popplerMissing(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    const PageChoice& choice = GetParam();
    const QString pdf = folder.filePath("printed.pdf");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(picGraphBox().printPictureOn(pdfPrinter(pdf, choice)));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // Shapes, not an image of the page: the printer draws them at its own resolution.
    EXPECT_TRUE(imagesIn(pdf).empty());
    // 185.5 x 132.6 mm: at 96 pixels an inch, the picture's 701 x 501 pixels, each within a pixel.
    expectThePictureCentredOnThePage(pdf);
}

INSTANTIATE_TEST_SUITE_P(Pages, PrintingToAPdfFile,
                         testing::Values(PageChoice{"A4PortraitAt1200Dpi", QPageSize::A4,
                                                    QPageLayout::Portrait, false, 1200},
                                         PageChoice{"LetterLandscapeAt300Dpi", QPageSize::Letter,
                                                    QPageLayout::Landscape, false, 300},
                                         PageChoice{"A5LandscapeWholePaperAt96Dpi", QPageSize::A5,
                                                    QPageLayout::Landscape, true, 96}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrintingUnderADarkTheme, PrintsInWhiteBlackAndRedAllTheSame) {
    if (const std::string missing = popplerMissing(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Base, Qt::black);
    dark.setColor(QPalette::Text, Qt::white);
    QApplication::setPalette(dark);
    const auto form = shownForm(plotgraphProject());
    QTest::mouseClick(&command1(*form), Qt::LeftButton);
    EXPECT_EQ(pictureOf(*form).pixel(0, 0), qRgb(0, 0, 0)) << "the screen is not dark";

    const QTemporaryDir folder;
    const QString pdf = folder.filePath("printed.pdf");
    const auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFileName(pdf);
    printer->setResolution(300);
    EXPECT_TRUE(form->pictureBox("PicGraph").printPictureOn(printer));
    const QString page = folder.filePath("print-to-file.pdf");
    EXPECT_TRUE(form->pictureBox("PicGraph").printPictureToFile(page));
    QApplication::setPalette(light);
    expectThePictureCentredOnThePage(pdf);
    expectThePictureCentredOnThePage(page);
}

namespace {

// A window with a picture, whose printing fails.
class FailedPrinting : public testing::Test {
  protected:
    void SetUp() override {
        form = shownForm(project);
        QTest::mouseClick(&command1(*form), Qt::LeftButton);
        picture = pictureOf(*form);
    }

    // Prints, answering the message box; returns the box's text and what went to standard error.
    std::pair<QString, std::string> print(const std::shared_ptr<QPrinter>& printer) {
        return failing([&](window::PictureBox& box) { return box.printPictureOn(printer); });
    }
    // The same for Print to File's page written to file.
    std::pair<QString, std::string> printToFile(const QString& file) {
        return failing([&](window::PictureBox& box) { return box.printPictureToFile(file); });
    }
    std::pair<QString, std::string>
    failing(const std::function<bool(window::PictureBox&)>& printing) {
        testing::internal::CaptureStderr();
        bool printed = true;
        const QString shown =
            answerMessageBoxDuring([&] { printed = printing(form->pictureBox("PicGraph")); });
        EXPECT_FALSE(printed);
        return {shown, testing::internal::GetCapturedStderr()};
    }

    // The message box says what the one line on standard error says, and the window goes on.
    void expectReported(const std::pair<QString, std::string>& report, const QString& problem) {
        const auto& [shown, written] = report;
        EXPECT_EQ(shown.toStdString(),
                  ("The picture could not be printed.\n\n" + problem).toStdString());
        // Qt's offscreen platform may add warnings of its own after the line.
        EXPECT_EQ(written.substr(0, written.find('\n') + 1),
                  ("plotgraph: " + problem + "\n").toStdString());
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(clickAndDismissMessage(command1(*form)).first, "");
        EXPECT_EQ(pictureOf(*form), picture);
    }

    platform::ProjectDescription project = plotgraphProject();
    std::unique_ptr<window::Form> form;
    QImage picture;
    const QTemporaryDir folder;
};

} // namespace

TEST_F(FailedPrinting, ToAFileInAMissingFolderSaysWhyAndWritesNothing) {
    const QString missing = folder.filePath("missing/printed.pdf");
    const auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFileName(missing);
    expectReported(print(printer),
                   "error 75: Cannot write '" + missing + "': No such file or directory");
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(FailedPrinting, WithNoPrinterSaysSo) {
    ASSERT_TRUE(noPrintServer);
    expectReported(print(std::make_shared<QPrinter>(QPrinter::HighResolution)),
                   "error 482: Cannot print: no printer is set up");
}

TEST(PrintingAStoppedClick, PrintsWhatItDrewBeforeItStopped) {
    if (const std::string missing = popplerMissing(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    auto project = plotgraphProject();
    project.clickBindings = {{"Command1", [](platform::Window& window) {
                                  plotStoppingAtItsFirstLine(window.drawingArea("PicGraph"));
                              }}};
    const auto form = shownForm(project);
    clickAndDismissMessage(command1(*form));
    const QTemporaryDir folder;
    const QString pdf = folder.filePath("printed.pdf");
    const auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFileName(pdf);
    printer->setResolution(300);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(form->pictureBox("PicGraph").printPictureOn(printer));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // The curve and no axis, as on the screen.
    const QImage page = pageAt96PixelsAnInch(pdf);
    const QImage shown = pictureOf(*form);
    const QPoint corner = pictureCorner(shown, page);
    const QImage part = partAround(page, corner, shown.size());
    expectKindsWithinAPixel(withBorder(shown), "picture shown", part, "printed page",
                            {*printedKinds.begin()});
    EXPECT_EQ(pixelsOfKind(part, isPartlyDark), 0);
}

// A click that stops only the first time: drawn again, it would print another picture.
class FailedPrintingOfAClickThatDrawsAnotherPicture : public FailedPrinting {
  protected:
    FailedPrintingOfAClickThatDrawsAnotherPicture() {
        project.clickBindings = {{"Command1", [clicks = 0](platform::Window& window) mutable {
                                      window.drawingArea("PicGraph").PSet(0, 0, std::nullopt);
                                      if (clicks++ == 0) {
                                          platform::raiseDrawingCallError(
                                              platform::DrawingOperation::Line, -4);
                                      }
                                  }}};
    }
    void SetUp() override {
        form = shownForm(project);
        clickAndDismissMessage(command1(*form));
        picture = pictureOf(*form);
    }
};

TEST_F(FailedPrintingOfAClickThatDrawsAnotherPicture, SaysSoAndLeavesTheFileAsItWas) {
    const QString existing = folder.filePath("printed.pdf");
    QFile file(existing);
    ASSERT_TRUE(writeUsersOwn(file));
    const auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFileName(existing);
    for (const auto& [way, report] : {std::pair{"a printer with a file", print(printer)},
                                      std::pair{"Print to File", printToFile(existing)}}) {
        SCOPED_TRACE(way);
        EXPECT_EQ(report.first.toStdString(),
                  "The picture could not be printed.\n\nerror 482: Cannot print: the last click, "
                  "drawn again, drew another picture");
        EXPECT_TRUE(isUsersOwn(file));
    }
}

TEST(PrintAction, IsOfferedWithCtrlPAndPrintToFileWithCtrlShiftPOnlyOnceSomethingIsDrawn) {
    const auto form = shownForm(plotgraphProject());
    QAction& print = form->pictureBox("PicGraph").printAction();
    QAction& toFile = form->pictureBox("PicGraph").printToFileAction();
    EXPECT_FALSE(print.isEnabled());
    EXPECT_FALSE(toFile.isEnabled());
    EXPECT_EQ(print.shortcut(), QKeySequence(QKeySequence::Print));
    EXPECT_EQ(print.text(), "Print\u2026");
    EXPECT_EQ(toFile.shortcut(), QKeySequence("Ctrl+Shift+P"));
    EXPECT_EQ(toFile.text(), "Print to File\u2026");
    QTest::mouseClick(&command1(*form), Qt::LeftButton);
    EXPECT_TRUE(print.isEnabled());
    EXPECT_TRUE(toFile.isEnabled());
}

namespace {

// Answers the modal dialogs that open while action runs, each as answer says, until action
// returns: so a dialog's own questions and messages are answered as they come.
void answerDialogsDuring(const std::function<void()>& action,
                         const std::function<void(QWidget&)>& answer) {
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&answer] {
        // A message box over a dialog first: the dialog waits for it.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget);
                box != nullptr && box->isVisible()) {
                answer(*box);
                return;
            }
        }
        if (QWidget* modal = QApplication::activeModalWidget()) {
            answer(*modal);
        }
    });
    look.start();
    action();
}

// The window with a picture, and a folder for what Print to File writes.
class PrintingToAFile : public testing::Test {
  protected:
    void SetUp() override {
        form = shownForm(plotgraphProject());
        QTest::mouseClick(&command1(*form), Qt::LeftButton);
    }

    window::PictureBox& picGraphBox() { return form->pictureBox("PicGraph"); }

    // Puts file in the Print to File dialog's name and accepts it, as Return would, answering its
    // messages and questions with their default buttons; the dialog is cancelled if it stays
    // open. Returns the messages shown, one a line.
    QString printToFileNamed(const QString& file) {
        QString shown;
        bool named = false;
        bool accepted = false;
        answerDialogsDuring([&] { picGraphBox().printToFileAction().trigger(); },
                            [&](QWidget& modal) {
                                if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
                                    shown += box->text() + "\n";
                                    box->done(box->standardButton(box->defaultButton()));
                                } else if (auto* dialog =
                                               qobject_cast<window::PrintToFileDialog*>(&modal)) {
                                    if (accepted) {
                                        // Still open after its answer: it refused the name.
                                        dialog->reject();
                                        return;
                                    }
                                    if (named) {
                                        return;
                                    }
                                    // Into the name once it has the focus.
                                    auto* name = qobject_cast<QLineEdit*>(dialog->focusWidget());
                                    if (name == nullptr) {
                                        return;
                                    }
                                    named = true;
                                    // Put in whole, as a paste puts it: typed key by key, the
                                    // dialog's completion may take some of the keys.
                                    name->setText(file);
                                    // Out of this timer's call: a timer does not fire while its
                                    // call is still running, and accept() may ask a question.
                                    QTimer::singleShot(0, dialog, [dialog, &accepted] {
                                        accepted = true;
                                        dialog->accept();
                                    });
                                }
                            });
        return shown;
    }

    std::unique_ptr<window::Form> form;
    const QTemporaryDir folder;
};

// The program's own lines of what went to standard error, without the warnings of Qt's offscreen
// platform about its dialogs.
std::string programLines(const std::string& written) {
    std::string lines;
    std::size_t start = 0;
    while (start < written.size()) {
        const std::size_t end = std::min(written.find('\n', start), written.size());
        if (written.compare(start, 11, "plotgraph: ") == 0) {
            lines += written.substr(start, end - start) + "\n";
        }
        start = end + 1;
    }
    return lines;
}

// The writer's own message for a file it refuses.
std::string writersRefusal(const std::string& path) {
    try {
        files::writeFileWhole(path, "");
    } catch (const platform::RuntimeError& error) {
        return platform::describeError(error);
    }
    return "the writer wrote " + path;
}

} // namespace

TEST_F(PrintingToAFile, QtsPrintDialogOffersNoFileOfItsOwn) {
    QStringList offered;
    bool seen = false;
    answerDialogsDuring([&] { picGraphBox().printAction().trigger(); },
                        [&](QWidget& modal) {
                            if (auto* dialog = qobject_cast<QPrintDialog*>(&modal)) {
                                for (const auto* box : dialog->findChildren<QComboBox*>()) {
                                    for (int item = 0; item < box->count(); ++item) {
                                        offered << box->itemText(item);
                                    }
                                }
                                seen = true;
                                dialog->reject();
                            } else if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
                                box->accept();
                            }
                        });
    ASSERT_TRUE(seen) << "no print dialog";
    for (const QString& item : offered) {
        EXPECT_FALSE(item.contains("File", Qt::CaseInsensitive)) << item.toStdString();
    }
}

TEST_F(PrintingToAFile, WritesThePageThroughItsOwnDialogWithThePdfEnding) {
    if (const std::string missing = popplerMissing(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(printToFileNamed(folder.filePath("printed")), "");
    EXPECT_EQ(programLines(testing::internal::GetCapturedStderr()), "");
    ASSERT_TRUE(QFile::exists(folder.filePath("printed.pdf")));
    // The suite's locale, C.UTF-8, has A4: 793.7 x 1122.5 pixels at 96 an inch.
    EXPECT_EQ(pageAt96PixelsAnInch(folder.filePath("printed.pdf")).size(), QSize(794, 1123));
    expectThePictureCentredOnThePage(folder.filePath("printed.pdf"));
}

// The paper of a locale as LC_PAPER names it, for the length of a test: LC_ALL, which the suite
// sets, is put aside, and a locale the system lacks is made with localedef into a folder of the
// test's own, which LOCPATH then names.
class PaperLocale {
  public:
    explicit PaperLocale(const char* name) : allBefore_(qgetenv("LC_ALL")) {
        qunsetenv("LC_ALL");
        qputenv("LC_PAPER", name);
        if (loads(name)) {
            return;
        }
        const std::string definition = std::string(name).substr(0, std::string(name).find('.'));
        if (QStandardPaths::findExecutable("localedef").isEmpty() ||
            !QFile::exists(QString::fromStdString("/usr/share/i18n/locales/" + definition))) {
            missing_ = std::string(name) + " is not installed, and localedef with the locales "
                                           "package's definitions is needed to make it";
            return;
        }
        QProcess localedef;
        localedef.start("localedef", {"--no-archive", "-i", QString::fromStdString(definition),
                                      "-f", "UTF-8", folder_.filePath(name)});
        localedef.waitForFinished(60000);
        qputenv("LOCPATH", folder_.path().toUtf8());
        if (!loads(name)) {
            missing_ = std::string("localedef could not make ") + name;
        }
    }
    ~PaperLocale() {
        qunsetenv("LC_PAPER");
        qunsetenv("LOCPATH");
        qputenv("LC_ALL", allBefore_);
    }
    PaperLocale(const PaperLocale&) = delete;
    PaperLocale& operator=(const PaperLocale&) = delete;

    // Why the locale cannot be had, or nothing.
    const std::string& missing() const { return missing_; }

  private:
    static bool loads(const char* name) {
        const locale_t locale = newlocale(LC_PAPER_MASK, name, locale_t(0));
        if (locale != locale_t(0)) {
            freelocale(locale);
        }
        return locale != locale_t(0);
    }

    const QByteArray allBefore_;
    const QTemporaryDir folder_;
    std::string missing_;
};

struct LocalesPaper {
    const char* locale;
    double widthPoints;
    double heightPoints;
    // False for a locale no system has.
    bool exists = true;
};

// A4 is 210 x 297 mm, US Letter 8.5 x 11 inches; a locale that cannot be had is read as C's, A4.
TEST(LocalePaper, IsThePaperLcPaperNamesAtItsExactSize) {
    const double a4Width = 210 / 25.4 * 72;
    const double a4Height = 297 / 25.4 * 72;
    for (const LocalesPaper& paper :
         {LocalesPaper{"C", a4Width, a4Height}, LocalesPaper{"en_US.UTF-8", 612, 792},
          LocalesPaper{"de_DE.UTF-8", a4Width, a4Height},
          LocalesPaper{"xx_NOWHERE.UTF-8", a4Width, a4Height, false}}) {
        SCOPED_TRACE(paper.locale);
        const PaperLocale locale(paper.locale);
        if (!locale.missing().empty() && paper.exists) {
            ADD_FAILURE() << "not tried: " << locale.missing();
            continue;
        }
        const picture::PaperPoints found = window::localePaper();
        EXPECT_NEAR(found.width, paper.widthPoints, 1e-9);
        EXPECT_NEAR(found.height, paper.heightPoints, 1e-9);
    }
}

// Print to File on the locale's paper: on Letter, 816 x 1056 pixels at 96 an inch, the picture in
// its middle at its true size, as shapes.
TEST_F(PrintingToAFile, WritesThePageOnTheLocalesPaper) {
    if (const std::string missing = popplerMissing(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    const PaperLocale letter("en_US.UTF-8");
    if (!letter.missing().empty()) {
        GTEST_SKIP() << letter.missing();
    }
    EXPECT_EQ(printToFileNamed(folder.filePath("letter.pdf")), "");
    const QString pdf = folder.filePath("letter.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(imagesIn(pdf).empty());
    EXPECT_EQ(pageAt96PixelsAnInch(pdf).size(), QSize(816, 1056));
    expectThePictureCentredOnThePage(pdf);
}

TEST_F(PrintingToAFile, AsksBeforeReplacingAFileAndKeepsItWhenTheAnswerIsNo) {
    const QString existing = folder.filePath("printed.pdf");
    QFile file(existing);
    ASSERT_TRUE(writeUsersOwn(file));
    EXPECT_EQ(printToFileNamed(existing).toStdString(),
              "printed.pdf already exists.\nDo you want to replace it?\n");
    EXPECT_TRUE(isUsersOwn(file));
}

// What the file writer refuses, the dialog refuses at once with the writer's message, and the
// thing named is left as it was: a FIFO is never opened (the test would wait for ever), a device
// never written, a link against the protected-links rule never followed.
TEST_F(PrintingToAFile, RefusesAtOnceWhatTheWriterRefusesAndTouchesNothing) {
    const std::string fifo = folder.filePath("pipe.pdf").toStdString();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A device by a name with the ending, as the dialog adds it to a name without one.
    const std::string device = folder.filePath("device.pdf").toStdString();
    ASSERT_EQ(symlink("/dev/null", device.c_str()), 0);
    for (const std::string& path : {fifo, device}) {
        SCOPED_TRACE(path);
        const std::string refusal = writersRefusal(path);
        EXPECT_EQ(printToFileNamed(QString::fromStdString(path)).toStdString(),
                  "The picture could not be printed.\n\n" + refusal + "\n");
    }
    struct stat status {};
    ASSERT_EQ(lstat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// As root, user nobody's dangling link in a folder everybody may write in, with the sticky bit:
// the kernel's protected-links rule forbids root to follow it, and the program keeps that rule
// whatever the machine's setting is.
TEST_F(PrintingToAFile, RefusesAnotherUsersLinkInASharedStickyFolder) {
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() != 0 || nobody == nullptr) {
        GTEST_SKIP() << "needs root and the user nobody";
    }
    const std::string shared = folder.filePath("shared").toStdString();
    const std::string victim = folder.filePath("victim").toStdString();
    ASSERT_EQ(mkdir(shared.c_str(), 01777), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(mkdir(victim.c_str(), 0755), 0);
    const std::string link = shared + "/evil.pdf";
    const std::string target = victim + "/created-by-root";
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), nobody->pw_uid, nobody->pw_gid), 0);

    const std::string refusal = writersRefusal(link);
    EXPECT_NE(refusal.find("Permission denied"), std::string::npos) << refusal;
    EXPECT_EQ(printToFileNamed(QString::fromStdString(link)).toStdString(),
              "The picture could not be printed.\n\n" + refusal + "\n");
    // Printed straight to the name, as a printer set up with it: refused the same.
    const auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFileName(QString::fromStdString(link));
    testing::internal::CaptureStderr();
    answerMessageBoxDuring([&] { EXPECT_FALSE(picGraphBox().printPictureOn(printer)); });
    EXPECT_EQ(programLines(testing::internal::GetCapturedStderr()), "plotgraph: " + refusal + "\n");

    struct stat status {};
    EXPECT_NE(lstat(target.c_str(), &status), 0) << "the link's target was made";
    ASSERT_EQ(lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode)) << "the link was replaced";
}

// The page is made in memory and written by the writer in the file's own folder: nothing goes to
// the temporary folder, which here cannot even be written.
TEST_F(PrintingToAFile, MakesNoTemporaryFileOutsideTheFilesFolder) {
    const QByteArray temporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", folder.filePath("no-such-folder").toUtf8());
    const auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFileName(folder.filePath("printed.pdf"));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(picGraphBox().printPictureOn(printer));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    qputenv("TMPDIR", temporary);
    EXPECT_EQ(QDir(folder.path())
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden),
              QStringList{"printed.pdf"});
}

// A page smaller than the picture, 72 x 72 points with no margin: the whole picture, as large as
// fits and in its own proportions, centred, and one line that says so.
TEST_F(PrintingToAFile, OnAPageSmallerThanThePictureFitsItAndSaysSo) {
    if (const std::string missing = popplerMissing(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    const QString pdf = folder.filePath("tiny.pdf");
    const auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFileName(pdf);
    printer->setResolution(300);
    printer->setPageSize(QPageSize(QSizeF(72, 72), QPageSize::Point, "tiny"));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(picGraphBox().printPictureOn(printer));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "plotgraph: the page is smaller than the picture: printed at 13.6 % of its size\n");

    // 96 x 96 pixels at 96 an inch: the picture 96 across and 96 * 501 / 701 = 68.6 down.
    const QImage page = pageAt96PixelsAnInch(pdf);
    ASSERT_EQ(page.size(), QSize(96, 96));
    QRect marked;
    for (int row = 0; row < page.height(); ++row) {
        for (int column = 0; column < page.width(); ++column) {
            if (qGray(page.pixel(column, row)) < 250) {
                marked |= QRect(column, row, 1, 1);
            }
        }
    }
    // The axes span the picture, the curve is red.
    EXPECT_GE(marked.width(), 90);
    EXPECT_NEAR(marked.height(), 68.6, 6);
    EXPECT_NEAR(marked.center().y(), 47.5, 2);
    EXPECT_GT(pixelsOfKind(page, isPartlyRed), 0);
}
