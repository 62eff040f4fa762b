/*
 * Draws a shown click again into a PDF in memory, then hands the finished bytes to the file
 * writer.
 */
#include "window/PrintToFile.h"

#include "files/PictureFile.h"
#include "picture/ClickReplay.h"
#include "picture/PdfPicture.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "window/LocalePaper.h"
#include "window/PrintToFileDialog.h"
#include "window/PrintingFailure.h"

#include <QFile>

namespace window {

std::string printedPage(const ShownClick& shown, picture::PaperPoints paper) {
    // Paper has no theme: white, black and red, as a printer has them.
    picture::PdfPicture picture(shown.logicalSize, picture::CanvasColours{});
    // The replay has to end as the shown click did, or the page would not be the picture on the
    // screen.
    if (!picture::replayedAsShown(shown.click, shown.stoppedBy, picture)) {
        throw platform::RuntimeError(
            platform::ErrorNumber::PrinterError,
            platform::translated(
                "Cannot print: the last click, drawn again, drew another picture"));
    }
    return picture.documentOnPaper(paper);
}

bool printToFileOrReport(QWidget& parent, const ShownClick& shown, const QString& file) {
    try {
        // printedPage lets std::bad_alloc through while the catch below takes only RuntimeError,
        // so this wrapper stands between them.
        platform::translatingOutOfMemory([&] {
            // The page is an argument and so complete before the writer starts: a failed replay
            // leaves the file untouched.
            files::writeFileWhole(QFile::encodeName(file).toStdString(),
                                  printedPage(shown, localePaper()));
        });
        return true;
    } catch (const platform::RuntimeError& error) {
        reportPrintingFailure(parent, error);
        return false;
    }
}

void printToFileThroughDialog(QWidget& parent, const ShownClick& shown) {
    PrintToFileDialog dialog(&parent);
    if (dialog.exec() == QDialog::Accepted) {
        // The result can be dropped, as a failure has been reported by then.
        printToFileOrReport(parent, shown, dialog.chosenFile());
    }
}

} // namespace window
