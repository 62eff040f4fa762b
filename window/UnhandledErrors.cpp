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

namespace window {
namespace {

void reportUnhandledError(QWidget* window, const QString& description) {
    writeProblemLine(QCoreApplication::applicationName().toStdString(), description);
    showErrorBox(window, windowText(platform::translated("Run-time error.\n\n%s"), {description}));
}

} // namespace

void writeProblemLine(std::string_view programName, const QString& problem) {
    std::string line(programName);
    line += ": ";
    line += text::printable(problem.toStdString());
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
        platform::translatingOutOfMemory(handler);
    } catch (const platform::RuntimeError& error) {
        reportUnhandledError(window, QString::fromStdString(platform::describeError(error)));
    } catch (const std::exception& error) {
        reportUnhandledError(window, windowText(platform::translated("unexpected error: %s"),
                                                {QString::fromUtf8(error.what())}));
    }
}

} // namespace window
