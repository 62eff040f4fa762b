#pragma once

#include <functional>
#include <string_view>

class QString;
class QWidget;

namespace window {

// Runs an event handler. An error it raises is the platform's to handle: it is written as one line
// to standard error and shown in a modal message box over the window; what was drawn stays and the
// program goes on, so that no error ever crosses the event loop.
void deliverEvent(QWidget* window, const std::function<void()>& handler);

// Writes "program: problem" as one line to standard error, the problem's control characters
// escaped, so that no text from elsewhere can move the terminal or split the line.
void writeProblemLine(std::string_view programName, const QString& problem);

// The same, then ends the program at once with status 1: for what Qt would end with a text of its
// own, or leave running with no window.
[[noreturn]] void exitWithProblemLine(std::string_view programName, const QString& problem);

} // namespace window
