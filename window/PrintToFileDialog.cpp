#include "window/PrintToFileDialog.h"

#include "files/Destination.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "window/ErrorBox.h"
#include "window/ReplaceQuestion.h"
#include "window/WindowText.h"

#include <QFileInfo>

namespace window {

PrintToFileDialog::PrintToFileDialog(QWidget* parent)
    : QFileDialog(parent, windowText(platform::translated("Print to File"))) {
    // Qt's own dialog, not the desktop's: only here does the program see the name before the file
    // is touched.
    setOption(QFileDialog::DontUseNativeDialog);
    // Asked in accept(), once the writer has looked at what is there.
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilter(windowText(platform::translated("PDF document (*.pdf)")));
    setDefaultSuffix(QStringLiteral("pdf"));
}

void PrintToFileDialog::accept() {
    const QStringList files = selectedFiles();
    const QString file = files.isEmpty() ? QString() : files.first();
    if (file.isEmpty() || QFileInfo(file).isDir()) {
        // Qt's own way with a folder: it opens it.
        QFileDialog::accept();
        return;
    }
    bool exists = false;
    try {
        exists = files::destinationOf(QFile::encodeName(file).toStdString()).existing.has_value();
    } catch (const platform::RuntimeError& error) {
        showErrorBox(this,
                     windowText(platform::translated("The picture could not be printed.\n\n%s"),
                                {QString::fromStdString(platform::describeError(error))}));
        return;
    }
    if (exists && !replaceConfirmed(*this, QFileInfo(file).fileName())) {
        return;
    }
    chosenFile_ = file;
    QDialog::accept();
}

} // namespace window
