#include "window/PicturePrinting.h"

#include "files/PictureFile.h"
#include "picture/Canvas.h"
#include "picture/ClickReplay.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "text/QuotedText.h"
#include "window/CanvasImage.h"
#include "window/CupsJobAnswer.h"
#include "window/UnhandledErrors.h"
#include "window/WindowText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace platform {
namespace {

constexpr double PointsPerInch = 72;

// Outside text as a message names it.
QString quotedText(const QString& text) {
    return QString::fromStdString(platform::quoted(text.toStdString()));
}

// Where the printed picture goes, as the user chose it: a printer, or a file when one is named;
// not the file writer's Destination, which is a folder held open.
struct PrintTarget {
    QString printer;
    QString file;
};

PrintTarget printTargetOf(const QPrinter& printer) {
    return {printer.printerName(), printer.outputFileName()};
}

[[noreturn]] void raisePrinterError(const PrintTarget& target, const QString& reason) {
    const QString message = target.file.isEmpty()
                                ? windowText(translated("Cannot print on the printer %s: %s"),
                                             {quotedText(target.printer), reason})
                                : windowText(translated("Cannot print to the file %s: %s"),
                                             {quotedText(target.file), reason});
    throw RuntimeError(ErrorNumber::PrinterError, message.toStdString());
}

// The click drawn again at the printer's resolution, so that the labels' glyphs are sharp on
// paper; in the default colours, as paper has no theme.
std::unique_ptr<Canvas> drawnForPrinter(const QPrinter& printer, const ShownClick& shown) {
    const double dotsPerInch = std::min(double(printer.resolution()), FinestPrintingResolution);
    auto canvas = redrawnCanvas(shown.logicalSize, dotsPerInch / PrintedPixelsPerInch,
                                CanvasColours{}, shown.click, shown.stoppedBy);
    if (!canvas) {
        throw RuntimeError(
            ErrorNumber::PrinterError,
            translated("Cannot print: the last click, drawn again, drew another picture"));
    }
    return canvas;
}

// Where the picture's corner goes along one side of the paper, in the picture's own pixels from
// the paper's edge: centred to the nearest of them, so that a page seen at 96 pixels an inch shows
// each pixel of the picture whole, as the screen does.
double centredStart(double paperInches, int pictureLength) {
    return std::round((paperInches * PrintedPixelsPerInch - pictureLength) / 2);
}

// The canvas's place on the paper, in printer dots from its corner: its true size, centred. The
// paper is the one the page is described with, in whole points, as Qt's PDF has it.
QRectF placeOnPaper(const QPrinter& printer, const Canvas& canvas) {
    const double dotsPerPixel = printer.resolution() / PrintedPixelsPerInch;
    const QSizeF paperInches = QSizeF(printer.pageLayout().fullRectPoints().size()) / PointsPerInch;
    const QPointF corner(centredStart(paperInches.width(), canvas.logicalSize().width),
                         centredStart(paperInches.height(), canvas.logicalSize().height));
    const QSizeF size(canvas.deviceSize().width / canvas.devicePixelRatio(),
                      canvas.deviceSize().height / canvas.devicePixelRatio());
    return {corner * dotsPerPixel, size * dotsPerPixel};
}

void putOnPage(QPrinter& printer, const Canvas& canvas, const PrintTarget& target) {
    // The painter's origin at the paper's corner, rather than at the corner of the part the printer
    // reaches: the page is the same, and the picture's place needs no margin, whose fraction of a
    // point would move the picture's edges off the pixels of a page seen at 96 pixels an inch.
    const bool wholePaper = printer.fullPage();
    printer.setFullPage(true);
    const auto keepChoice = qScopeGuard([&] { printer.setFullPage(wholePaper); });
    QPainter painter;
    if (!painter.begin(&printer)) {
        raisePrinterError(target, windowText(translated("the print job could not be started")));
    }
    // Qt would otherwise store the picture in a PDF as a JPEG, whose blur softens every edge.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(placeOnPaper(printer, canvas), imageOf(canvas));
    if (!painter.end()) {
        raisePrinterError(target, windowText(translated("the print job could not be finished")));
    }
}

// Qt hands the finished document to the print server without looking at its answer: the
// server's answer is read from the CUPS library (window/CupsJobAnswer).
void checkJobAccepted(const PrintTarget& target) {
    if (const auto reason = cupsRefusalOfLastRequest()) {
        raisePrinterError(target,
                          windowText(translated("the print server did not take the job: %s"),
                                     {QString::fromStdString(printable(*reason))}));
    }
}

// Qt writes a PDF file as it goes; the picture's is made in a temporary file first and then put in
// place as every picture file is, whole or not at all, so that a failure leaves the file chosen as
// it was.
void printToFileWhole(QPrinter& printer, const Canvas& canvas) {
    const PrintTarget target = printTargetOf(printer);
    const QString chosen = target.file;
    QTemporaryFile document(QDir::tempPath() + "/plotgraph-XXXXXX.pdf");
    if (!document.open()) {
        raisePrinterError(
            target,
            windowText(translated("no temporary file: %s"),
                       {QString::fromStdString(printable(document.errorString().toStdString()))}));
    }
    document.close();
    {
        printer.setOutputFileName(document.fileName());
        const auto keepChoice = qScopeGuard([&] { printer.setOutputFileName(chosen); });
        putOnPage(printer, canvas, target);
    }
    if (!document.open()) {
        raisePrinterError(target,
                          windowText(translated("the printed document cannot be read back")));
    }
    writeFileWhole(QFile::encodeName(chosen).toStdString(), document.readAll().toStdString());
}

} // namespace

void printPicture(QPrinter& printer, const ShownClick& shown) {
    // Qt's stand-in when no print server knows of a printer: a PDF printer with no file.
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
        throw RuntimeError(ErrorNumber::PrinterError,
                           translated("Cannot print: no printer is set up"));
    }
    const auto canvas = drawnForPrinter(printer, shown);
    if (!printer.outputFileName().isEmpty()) {
        printToFileWhole(printer, *canvas);
        return;
    }
    putOnPage(printer, *canvas, printTargetOf(printer));
    checkJobAccepted(printTargetOf(printer));
}

bool printPictureOrReport(QPrinter& printer, QWidget& parent, const ShownClick& shown) {
    try {
        translatingOutOfMemory([&] { printPicture(printer, shown); });
        return true;
    } catch (const RuntimeError& error) {
        const QString description = QString::fromStdString(describeError(error));
        writeProblemLine(QCoreApplication::applicationName().toStdString(), description);
        QMessageBox::critical(
            &parent, QCoreApplication::applicationName(),
            windowText(translated("The picture could not be printed.\n\n%s"), {description}));
        return false;
    }
}

void printPictureThroughDialog(QWidget& parent, const ShownClick& shown) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QCoreApplication::applicationName());
    QPrintDialog dialog(&printer, &parent);
    // The picture is one page: there is no range of pages to choose from.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    printPictureOrReport(printer, parent, shown);
}

} // namespace platform
