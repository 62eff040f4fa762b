#include "window/SaveAsDialog.h"

#include "platform/Translation.h"
#include "window/ErrorBox.h"
#include "window/ReplaceQuestion.h"
#include "window/SaveAsFormats.h"
#include "window/WindowText.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace window {

SaveAsDialog::SaveAsDialog(QWidget* parent)
    : QFileDialog(parent, windowText(platform::translated("Save As"))) {
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const files::FileFormatEnding* format : saveAsFormats()) {
        filters << shownFilter(*format);
    }
    // The chosen format's ending is added in accept(): Qt's default suffix is not added to the
    // name its own question is about.
    setNameFilters(filters);
}

QString SaveAsDialog::chosenFile() const {
    return chosenFile_;
}

QString SaveAsDialog::fileToWrite() const {
    // The name as typed or picked in the list, also where a file listed begins with it.
    const QStringList files = selectedFiles();
    const QString file = files.isEmpty() ? QString() : files.first();
    const QFileInfo typed(file);
    if (file.isEmpty() || typed.isDir() || typed.fileName().contains(QLatin1Char('.'))) {
        return file;
    }
    return file + QLatin1Char('.') +
           QLatin1String(saveAsFormatOfFilter(selectedNameFilter()).ending);
}

// Qt's dialog asks before replacing only the name as typed, and adds the ending after it has
// asked; so the name is completed and the question asked here, about the file to be written.
void SaveAsDialog::accept() {
    const QString file = fileToWrite();
    const QFileInfo chosen(file);
    if (file.isEmpty() || chosen.isDir()) {
        // Qt's own way with a folder: it opens it.
        QFileDialog::accept();
        return;
    }
    if (saveAsFormatFor(file) == nullptr) {
        showErrorBox(
            this,
            windowText(platform::translated(
                           "The picture cannot be saved as %s: the file name must end in %s."),
                       {chosen.fileName(), saveAsEndings()}));
        return;
    }
    if (chosen.exists() && !replaceConfirmed(*this, chosen.fileName())) {
        return;
    }
    chosenFile_ = file;
    QDialog::accept();
}

} // namespace window
