#include "window/PrintSubmission.h"

#include "window/CupsJobAnswer.h"
#include "window/PaintedPage.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QTimer>

#include <mutex>
#include <new>
#include <thread>
#include <utility>

namespace window {
namespace {

// What the job's thread found, looked at by the window once that thread says it is done.
struct Submission {
    std::mutex lock;
    SubmissionOutcome outcome;
    // The window's wait while it lasts; only the window's thread touches it.
    QPointer<QEventLoop> wait;
};

// How the window's wait ended, apart from the program's own statuses, which end it when it quits.
enum WaitEnd { Done = 1001, Late = 1002 };

// Qt hands the finished document to the print server without looking at its answer; the server's
// last answer to this thread is the one to that submission, so this runs in the job's thread, and
// is read from the CUPS library (window/CupsJobAnswer).
SubmissionOutcome serverAnswer() {
    if (auto reason = cupsRefusalOfLastRequest()) {
        return {SubmissionResult::Refused, std::move(*reason)};
    }
    return {};
}

SubmissionOutcome paintAndHandOver(QPrinter& printer, const std::function<void(QPainter&)>& paint) {
    switch (paintPage(printer, paint)) {
    case PageEnd::NotStarted:
        return {SubmissionResult::NotStarted, {}};
    case PageEnd::NotFinished:
        return {SubmissionResult::NotFinished, {}};
    case PageEnd::Ended:
        break;
    }
    return serverAnswer();
}

} // namespace

SubmissionOutcome submitPage(std::shared_ptr<QPrinter> printer,
                             std::function<void(QPainter&)> paint) {
    const auto submission = std::make_shared<Submission>();
    QEventLoop wait;
    submission->wait = &wait;
    std::thread([submission, printer = std::move(printer), paint = std::move(paint)] {
        SubmissionOutcome outcome;
        try {
            outcome = paintAndHandOver(*printer, paint);
        } catch (const std::bad_alloc&) {
            outcome = {SubmissionResult::OutOfMemory, {}};
        }
        {
            const std::lock_guard held(submission->lock);
            submission->outcome = std::move(outcome);
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [submission] {
                if (submission->wait) {
                    submission->wait->exit(Done);
                }
            },
            Qt::QueuedConnection);
    }).detach();
    QTimer::singleShot(SubmissionDeadlineSeconds * 1000, &wait, [&wait] { wait.exit(Late); });
    // Quitting the program ends every wait of its thread, with the program's status.
    const int end = wait.exec();
    submission->wait = nullptr;
    if (end == Late) {
        return {SubmissionResult::NoAnswer, {}};
    }
    if (end != Done) {
        return {SubmissionResult::Abandoned, {}};
    }
    const std::lock_guard held(submission->lock);
    return submission->outcome;
}

} // namespace window
