/*
 * Asks a modal Yes or No question and returns true for Yes alone, so that Enter on the default
 * button or Escape leaves the file alone.
 */
#include "window/ReplaceQuestion.h"

#include "platform/Translation.h"
#include "window/WindowText.h"

#include <QMessageBox>
#include <QWidget>

namespace window {

bool replaceConfirmed(QWidget& dialog, const QString& fileName) {
    return QMessageBox::warning(
               &dialog, dialog.windowTitle(),
               windowText(platform::translated("%s already exists.\nDo you want to replace it?"),
                          {fileName}),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

} // namespace window
