#include "window/PicturePrinting.h"

#include "files/Destination.h"
#include "files/WholeFile.h"
#include "picture/ClickReplay.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "text/QuotedText.h"
#include "window/PaintedPage.h"
#include "window/PaperPicture.h"
#include "window/PrintServerDialog.h"
#include "window/PrintSubmission.h"
#include "window/PrintingFailure.h"
#include "window/UnhandledErrors.h"
#include "window/WindowText.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string>

// A file never has Qt's printing near it. Qt's print dialog, when it offers a file, checks the
// name by opening it for appending (following any link, waiting on a FIFO) and removes it again if
// it made it; Qt's PDF printer then writes the file in place as it goes. Neither keeps the rules a
// user's file has here. So Qt's dialog offers printers only, and Print to File is the window's own
// (window/PrintToFile.h). A printer set up with a file all the same (as the tests set one up) has
// its page made in memory by Qt's PDF writer, the name looked at by the file writer before a dot
// is drawn, and the writer puts it in the file's own folder whole or not at all.

namespace window {
namespace {

constexpr double PointsPerInch = 72;

// Outside text as a message names it.
QString quotedText(const QString& text) {
    return QString::fromStdString(text::quoted(text.toStdString()));
}

// Where the picture goes, as the user chose it: a printer, or a file when one is named.
struct PrintTarget {
    QString printer;
    QString file;
};

PrintTarget targetOf(const QPrinter& printer) {
    return {printer.printerName(), printer.outputFileName()};
}

[[noreturn]] void raisePrinterError(const PrintTarget& target, const QString& reason) {
    const QString message =
        target.file.isEmpty()
            ? windowText(platform::translated("Cannot print on the printer %s: %s"),
                         {quotedText(target.printer), reason})
            : windowText(platform::translated("Cannot print to the file %s: %s"),
                         {quotedText(target.file), reason});
    throw platform::RuntimeError(platform::ErrorNumber::PrinterError, message.toStdString());
}

// The click drawn again as shapes, up to where it stopped, in the default colours, as paper has no
// theme.
std::shared_ptr<const PaperPicture> drawnForPaper(const ShownClick& shown) {
    auto picture = std::make_shared<PaperPicture>(shown.logicalSize);
    if (!picture::replayedAsShown(shown.click, shown.stoppedBy, *picture)) {
        throw platform::RuntimeError(
            platform::ErrorNumber::PrinterError,
            platform::translated(
                "Cannot print: the last click, drawn again, drew another picture"));
    }
    return picture;
}

// Where the picture's corner goes along one side of the paper, in the picture's own pixels from
// the paper's edge: centred to the nearest of them, so that a page seen at 96 pixels an inch shows
// each pixel of the picture whole, as the screen does.
double centredStart(double paperInches, double pictureLength) {
    return std::round((paperInches * PrintedPixelsPerInch - pictureLength) / 2);
}

// The picture's place on the paper, in printer dots from the paper's corner: its true size,
// centred; or, where the part of the page the printer reaches is smaller than that, as large as
// fits there, in its own proportions, centred in that part. The paper is the one the page is
// described with, in whole points, as Qt's PDF has it.
struct PlaceOnPaper {
    QRectF dots;
    // Below 1 when the picture had to be made smaller to fit.
    double scale = 1;
};

PlaceOnPaper placeOnPaper(const QPageLayout& layout, int resolution, platform::PixelSize picture) {
    const double dotsPerPixel = resolution / PrintedPixelsPerInch;
    const double pixelsPerPoint = PrintedPixelsPerInch / PointsPerInch;
    const QSizeF paperInches = QSizeF(layout.fullRectPoints().size()) / PointsPerInch;
    QRectF reached(QRectF(layout.paintRectPoints()).topLeft() * pixelsPerPoint,
                   QSizeF(layout.paintRectPoints().size()) * pixelsPerPoint);
    if (reached.isEmpty()) {
        reached = QRectF(QPointF(0, 0), paperInches * PrintedPixelsPerInch);
    }
    const double scale =
        std::min({1.0, reached.width() / picture.width, reached.height() / picture.height});
    if (scale >= 1) {
        const QPointF corner(centredStart(paperInches.width(), picture.width),
                             centredStart(paperInches.height(), picture.height));
        return {{corner * dotsPerPixel, QSizeF(picture.width, picture.height) * dotsPerPixel}, 1};
    }
    const QSizeF fitted = QSizeF(picture.width, picture.height) * scale;
    const QPointF corner = reached.center() - QPointF(fitted.width(), fitted.height()) / 2;
    return {{corner * dotsPerPixel, fitted * dotsPerPixel}, scale};
}

// Says in one line on standard error that the page is too small for the picture's true size.
void tellFitted(double scale) {
    writeProblemLine(
        QCoreApplication::applicationName().toStdString(),
        windowText(platform::translated(
                       "the page is smaller than the picture: printed at %s %% of its size"),
                   {QString::number(std::floor(scale * 1000) / 10, 'f', 1)}));
}

// The picture on the page of a device whose painter starts at the paper's corner.
void paintOnPage(QPainter& painter, const PlaceOnPaper& place, const PaperPicture& picture) {
    painter.setRenderHint(QPainter::Antialiasing);
    picture.paint(painter, place.dots);
}

// The page as Qt's PDF writer makes it for the printer's page and resolution, in memory.
QByteArray pdfPage(const QPrinter& printer, const ShownClick& shown) {
    const QPageLayout layout = printer.pageLayout();
    const int resolution = printer.resolution();
    const auto picture = drawnForPaper(shown);
    const PlaceOnPaper place = placeOnPaper(layout, resolution, picture->logicalSize());
    QByteArray bytes;
    QBuffer document(&bytes);
    document.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&document);
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        writer.setResolution(resolution);
        // The painter's origin at the paper's corner, as for a printer below.
        QPageLayout wholePaper = layout;
        wholePaper.setMode(QPageLayout::FullPageMode);
        writer.setPageLayout(wholePaper);
        if (paintPage(writer, [&](QPainter& painter) { paintOnPage(painter, place, *picture); }) !=
            PageEnd::Ended) {
            raisePrinterError(targetOf(printer), windowText(platform::translated(
                                                     "the print job could not be finished")));
        }
    }
    if (place.scale < 1) {
        tellFitted(place.scale);
    }
    return bytes;
}

// The page for a PDF file: the name is looked at by the writer first, so that anything there that
// must not be written is refused before the picture is drawn; the file is written whole.
void printToFileWhole(const QPrinter& printer, const ShownClick& shown) {
    const std::string path = QFile::encodeName(printer.outputFileName()).toStdString();
    const files::Destination destination = files::destinationOf(path);
    const QByteArray page = pdfPage(printer, shown);
    files::save(destination, {page.constData(), std::size_t(page.size())}, path);
}

void printOnPrinter(const std::shared_ptr<QPrinter>& printer, const ShownClick& shown) {
    const PrintTarget target = targetOf(*printer);
    const auto picture = drawnForPaper(shown);
    const PlaceOnPaper place =
        placeOnPaper(printer->pageLayout(), printer->resolution(), picture->logicalSize());
    // The painter's origin at the paper's corner, rather than at the corner of the part the printer
    // reaches: the page is the same, and the picture's place needs no margin, whose fraction of a
    // point would move the picture's edges off the pixels of a page seen at 96 pixels an inch.
    printer->setFullPage(true);
    const SubmissionOutcome outcome = submitPage(
        printer, [picture, place](QPainter& painter) { paintOnPage(painter, place, *picture); });
    switch (outcome.result) {
    case SubmissionResult::Taken:
        break;
    case SubmissionResult::Abandoned:
        // The program is quitting: nobody is left to tell.
        return;
    case SubmissionResult::NotStarted:
        raisePrinterError(target,
                          windowText(platform::translated("the print job could not be started")));
    case SubmissionResult::NotFinished:
        raisePrinterError(target,
                          windowText(platform::translated("the print job could not be finished")));
    case SubmissionResult::OutOfMemory:
        platform::raiseOutOfMemory();
    case SubmissionResult::Refused:
        raisePrinterError(
            target, windowText(platform::translated("the print server did not take the job: %s"),
                               {QString::fromStdString(text::printable(outcome.reason))}));
    case SubmissionResult::NoAnswer:
        raisePrinterError(
            target,
            windowText(platform::translated("the print server did not answer within %s seconds"),
                       {QString::number(SubmissionDeadlineSeconds)}));
    }
    if (place.scale < 1) {
        tellFitted(place.scale);
    }
}

// The shapes are given to a print server's queue at the finest resolution it says it prints at,
// rather than the one Qt gives every printer for HighResolution.
void useTheQueuesResolution(QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        return;
    }
    const QList<int> offered = printer.supportedResolutions();
    if (!offered.isEmpty()) {
        printer.setResolution(*std::max_element(offered.begin(), offered.end()));
    }
}

} // namespace

void printPicture(const std::shared_ptr<QPrinter>& printer, const ShownClick& shown) {
    // Qt's stand-in when no print server knows of a printer: a PDF printer with no file.
    if (printer->outputFormat() == QPrinter::PdfFormat && printer->outputFileName().isEmpty()) {
        throw platform::RuntimeError(platform::ErrorNumber::PrinterError,
                                     platform::translated("Cannot print: no printer is set up"));
    }
    try {
        if (!printer->outputFileName().isEmpty()) {
            printToFileWhole(*printer, shown);
            return;
        }
        printOnPrinter(printer, shown);
    } catch (const std::bad_alloc&) {
        // Qt's painting and PDF writing throw it wherever their memory runs out.
        platform::raiseOutOfMemory();
    }
}

bool printPictureOrReport(const std::shared_ptr<QPrinter>& printer, QWidget& parent,
                          const ShownClick& shown) {
    try {
        printPicture(printer, shown);
        return true;
    } catch (const platform::RuntimeError& error) {
        reportPrintingFailure(parent, error);
        return false;
    }
}

void printPictureThroughDialog(QWidget& parent, const ShownClick& shown) {
    // A second Ctrl+P while the first waits for the print server is the same request.
    static bool asking = false;
    if (asking) {
        return;
    }
    std::shared_ptr<QPrinter> printer;
    try {
        struct Asking {
            Asking() { asking = true; }
            ~Asking() { asking = false; }
        } whileAsking;
        if (!printServerAnswers()) {
            return;
        }
        // Shared with the job's thread, which may outlive this call when the server does not
        // answer.
        printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    } catch (const platform::RuntimeError& error) {
        reportPrintingFailure(parent, error);
        return;
    }
    printer->setDocName(QCoreApplication::applicationName());
    PrintServerDialog dialog(printer.get(), &parent);
    // The picture is one page: there is no range of pages to choose from.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    // Files are printed through printPictureToFileThroughDialog, as said at the top.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    const int chosen = dialog.exec();
    if (dialog.failure()) {
        reportPrintingFailure(parent, *dialog.failure());
        return;
    }
    if (chosen != QDialog::Accepted) {
        return;
    }
    useTheQueuesResolution(*printer);
    printPictureOrReport(printer, parent, shown);
}

} // namespace window
