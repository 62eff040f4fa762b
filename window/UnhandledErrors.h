#pragma once

#include <functional>
#include <string_view>

class QString;
class QWidget;

namespace platform {
class RuntimeError;
}

namespace window {

// Runs an event handler. An error it raises is the platform's to handle: it is written as one line
// to standard error and shown in a modal message box over the window; what was drawn stays and the
// program goes on, so that no error ever crosses the event loop.
void deliverEvent(QWidget* window, const std::function<void()>& handler);

// Writes the error as one line to standard error and shows it in a modal message box over the
// window, its text the translated boxPattern with the error's description for its %s. The box
// that says memory ran out is a plain one (no icon to load), made with the memory held for it
// given back first; where no box can be made, the line has said it and the window goes on.
void reportError(QWidget* window, const char* boxPattern, const platform::RuntimeError& error);
void reportError(QWidget* window, const char* boxPattern, const QString& description,
                 bool outOfMemory);

// Sets aside the memory that the box saying memory ran out is made with, given back before that
// box and taken again after it, and the descriptors every box needs (window/ErrorBox).
void holdMemoryForErrorBoxes();

// Writes "program: problem" as one line to standard error, the problem's control characters
// escaped, so that no text from elsewhere can move the terminal or split the line.
void writeProblemLine(std::string_view programName, const QString& problem);

// The same, then ends the program at once with status 1: for what Qt would end with a text of its
// own, or leave running with no window.
[[noreturn]] void exitWithProblemLine(std::string_view programName, const QString& problem);

} // namespace window
