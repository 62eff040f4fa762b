#pragma once

#include <QFileDialog>

namespace window {

// The Save As dialog of the window's picture. It asks before replacing the file that will be
// written: a name typed without an ending gets the chosen format's ending in the dialog itself,
// before the dialog looks for an existing file; a name with the ending of one of the formats is
// saved in that format; a name with any other ending is refused with a message, and the dialog
// stays open. Qt's own dialog, not the desktop's, as only there can the program complete the name
// before the question.
class SaveAsDialog final : public QFileDialog {
    Q_OBJECT

  public:
    explicit SaveAsDialog(QWidget* parent);

    // The file the picture is to be written to, once the dialog was accepted.
    QString chosenFile() const;

    void accept() override;

  private:
    // The name as typed or picked, with the chosen format's ending when it has none.
    QString fileToWrite() const;

    QString chosenFile_;
};

} // namespace window
