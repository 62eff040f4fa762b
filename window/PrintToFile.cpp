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

namespace platform {

std::string printedPage(const ShownClick& shown, PaperPoints paper) {
    // Paper has no theme: white, black and red, as a printer has them.
    PdfPicture picture(shown.logicalSize, CanvasColours{});
    if (!replayedAsShown(shown.click, shown.stoppedBy, picture)) {
        throw RuntimeError(
            ErrorNumber::PrinterError,
            translated("Cannot print: the last click, drawn again, drew another picture"));
    }
    return picture.documentOnPaper(paper);
}

bool printToFileOrReport(QWidget& parent, const ShownClick& shown, const QString& file) {
    try {
        translatingOutOfMemory([&] {
            writeFileWhole(QFile::encodeName(file).toStdString(),
                           printedPage(shown, localePaper()));
        });
        return true;
    } catch (const RuntimeError& error) {
        reportPrintingFailure(parent, error);
        return false;
    }
}

void printToFileThroughDialog(QWidget& parent, const ShownClick& shown) {
    PrintToFileDialog dialog(&parent);
    if (dialog.exec() == QDialog::Accepted) {
        printToFileOrReport(parent, shown, dialog.chosenFile());
    }
}

} // namespace platform
