#include "window/PrintSubmission.h"

#include "platform/ThreadStart.h"
#include "window/CupsJobAnswer.h"
#include "window/PaintedPage.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QTimer>

#include <new>
#include <utility>

namespace window {
namespace {

// The window's wait while it lasts; only the window's thread touches it.
struct Waiting {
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

OffThreadEnd waitOffTheWindowThread(std::function<void()> work) {
    const auto waiting = std::make_shared<Waiting>();
    QEventLoop wait;
    waiting->wait = &wait;
    // A thread the system cannot give fails the action with its message, before anything is sent.
    platform::startDetachedThread([waiting, work = std::move(work)] {
        work();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [waiting] {
                if (waiting->wait) {
                    waiting->wait->exit(Done);
                }
            },
            Qt::QueuedConnection);
    });
    QTimer::singleShot(SubmissionDeadlineSeconds * 1000, &wait, [&wait] { wait.exit(Late); });
    // Quitting the program ends every wait of its thread, with the program's status.
    const int end = wait.exec();
    waiting->wait = nullptr;
    if (end == Late) {
        return OffThreadEnd::Late;
    }
    return end == Done ? OffThreadEnd::Done : OffThreadEnd::Abandoned;
}

SubmissionOutcome submitPage(std::shared_ptr<QPrinter> printer,
                             std::function<void(QPainter&)> paint) {
    // Written by the job's thread before it says it is done, which the window's thread reads only
    // after that; left to the thread when the wait ends before.
    const auto outcome = std::make_shared<SubmissionOutcome>();
    const OffThreadEnd end =
        waitOffTheWindowThread([outcome, printer = std::move(printer), paint = std::move(paint)] {
            try {
                *outcome = paintAndHandOver(*printer, paint);
            } catch (const std::bad_alloc&) {
                *outcome = {SubmissionResult::OutOfMemory, {}};
            }
        });
    switch (end) {
    case OffThreadEnd::Late:
        return {SubmissionResult::NoAnswer, {}};
    case OffThreadEnd::Abandoned:
        return {SubmissionResult::Abandoned, {}};
    case OffThreadEnd::Done:
        break;
    }
    return *outcome;
}

} // namespace window
