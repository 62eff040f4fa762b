#include "window/UnhandledErrors.h"

#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "text/QuotedText.h"
#include "window/ErrorBox.h"
#include "window/WindowText.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace platform {
namespace {

void reportUnhandledError(QWidget* window, const QString& description) {
    writeProblemLine(QCoreApplication::applicationName().toStdString(), description);
    showErrorBox(window, windowText(translated("Run-time error.\n\n%s"), {description}));
}

} // namespace

void writeProblemLine(std::string_view programName, const QString& problem) {
    std::string line(programName);
    line += ": ";
    line += printable(problem.toStdString());
    line += '\n';
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

void exitWithProblemLine(std::string_view programName, const QString& problem) {
    writeProblemLine(programName, problem);
    std::_Exit(1);
}

void deliverEvent(QWidget* window, const std::function<void()>& handler) {
    try {
        translatingOutOfMemory(handler);
    } catch (const RuntimeError& error) {
        reportUnhandledError(window, QString::fromStdString(describeError(error)));
    } catch (const std::exception& error) {
        reportUnhandledError(window, windowText(translated("unexpected error: %s"),
                                                {QString::fromUtf8(error.what())}));
    }
}

} // namespace platform
