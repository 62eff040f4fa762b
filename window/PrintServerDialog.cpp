/*
 * Asks the print server for its queues off the window's thread before Print goes on, and turns the
 * end of that wait into a bool or an error. The dialog's accept keeps such an error for its caller
 * instead of letting it pass through Qt.
 */
#include "window/PrintServerDialog.h"

#include "platform/Translation.h"
#include "window/CupsJobAnswer.h"
#include "window/PrintSubmission.h"

#include <new>

namespace window {

bool printServerAnswers() {
    switch (waitOffTheWindowThread([] { cupsAskForQueues(); })) {
    case OffThreadEnd::Done:
        return true;
    case OffThreadEnd::Late:
        throw platform::RuntimeError(
            platform::ErrorNumber::PrinterError,
            platform::translated("Cannot print: the print server does not answer"));
    case OffThreadEnd::Abandoned:
        break;
    }
    return false;
}

void PrintServerDialog::accept() {
    // A second Print while the first one asks is the same request.
    if (asking_) {
        return;
    }
    // The wait runs an event loop in this thread, so another Print can arrive before it returns.
    asking_ = true;
    bool answers = false;
    try {
        answers = printServerAnswers();
    } catch (const platform::RuntimeError& error) {
        failure_ = error;
    } catch (const std::bad_alloc&) {
        failure_ = platform::RuntimeError(platform::ErrorNumber::OutOfMemory,
                                          platform::translated("Out of memory"));
    }
    asking_ = false;
    if (answers) {
        QPrintDialog::accept();
        return;
    }
    // An abandoned wait also ends here, with no failure_ set by this call.
    reject();
}

} // namespace window
