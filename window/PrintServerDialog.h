#pragma once

#include "platform/RuntimeError.h"

#include <QPrintDialog>

#include <optional>

namespace window {

// Whether the print server answers, asked in a thread of its own with the job's deadline while the
// window goes on: Qt asks it from the window's thread, for the default printer as a printer is
// made, for the queues as its dialog is and for the chosen queue as Print is pressed, and libcups
// waits a minute for each answer of a server that is stopped. Asked first, the server that
// answers answers Qt's questions at once. Raises the printer error "the print server does not
// answer" once the deadline has passed, and the out-of-memory error when no thread can be had;
// false when the program is quitting meanwhile.
bool printServerAnswers();

// Qt's print dialog, whose Print first asks whether the print server answers: where it does not,
// or no thread can be had to ask, the dialog is rejected, and failure() says why.
class PrintServerDialog final : public QPrintDialog {
    Q_OBJECT

  public:
    using QPrintDialog::QPrintDialog;

    void accept() override;
    const std::optional<platform::RuntimeError>& failure() const { return failure_; }

  private:
    bool asking_ = false;
    std::optional<platform::RuntimeError> failure_;
};

} // namespace window
