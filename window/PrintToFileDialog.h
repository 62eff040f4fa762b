#pragma once

#include <QFileDialog>

namespace window {

// The dialog that names the PDF file Print to File writes. The name is looked at by the file writer
// as soon as the dialog is accepted, before anything is drawn: what the writer refuses (a FIFO, a
// device, a folder, a link against the link rule) is said at once with the writer's message and the
// dialog stays open; an existing file is replaced only once the user has said so. A name typed
// without an ending gets ".pdf". Nothing in the dialog opens, makes or removes the file.
class PrintToFileDialog final : public QFileDialog {
    Q_OBJECT

  public:
    explicit PrintToFileDialog(QWidget* parent);

    // The file the page is to be written to, once the dialog was accepted.
    QString chosenFile() const { return chosenFile_; }

    void accept() override;

  private:
    QString chosenFile_;
};

} // namespace window
