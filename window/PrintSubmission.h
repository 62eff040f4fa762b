#pragma once

#include <functional>
#include <memory>
#include <string>

class QPainter;
class QPrinter;

namespace window {

// How long the window waits for the print server to take a job before it says so.
inline constexpr int SubmissionDeadlineSeconds = 15;

enum class SubmissionResult {
    Taken,
    NotStarted,
    NotFinished,
    Refused,
    OutOfMemory,
    NoAnswer,
    Abandoned
};

struct SubmissionOutcome {
    SubmissionResult result = SubmissionResult::Taken;
    // The print server's reason for a refusal.
    std::string reason;
};

// How a wait for the print server ended.
enum class OffThreadEnd { Done, Late, Abandoned };

// Runs work in a thread of its own while the window goes on answering, and waits for it at most
// SubmissionDeadlineSeconds: libcups waits a minute for a print server that does not answer,
// and Qt asks it from the window's thread. Late leaves the thread to end by itself with what work
// holds; Abandoned when the program is quitting meanwhile. work must not throw. Raises the
// out-of-memory error when the system gives no thread for it.
OffThreadEnd waitOffTheWindowThread(std::function<void()> work);

// Paints the page on the printer and hands the job to its print server in a thread of its own,
// while the window goes on answering: Qt hands the job over inside QPainter::end, which waits as
// long as the server does. Returns once the server took or refused it, or once the deadline has
// passed (NoAnswer: the job's thread is left to end by itself, with the printer and what paint
// holds), or when the program is quitting meanwhile (Abandoned). paint runs in that thread.
// Raises the out-of-memory error when the system gives no thread for it.
SubmissionOutcome submitPage(std::shared_ptr<QPrinter> printer,
                             std::function<void(QPainter&)> paint);

} // namespace window
