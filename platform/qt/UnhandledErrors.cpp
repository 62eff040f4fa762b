/*
 * Runs an event handler and turns a RuntimeError or other standard exception from it into one line
 * on standard error, then a modal message box.
 */
#include "platform/qt/UnhandledErrors.h"

#include "platform/RuntimeError.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <cstdio>
#include <exception>

namespace platform {
namespace {

void reportUnhandledError(QWidget* window, const QString& description) {
    const QString line = QCoreApplication::applicationName() + ": " + description + "\n";
    // The converted bytes are a temporary that lives until this statement ends, so the pointer
    // stays valid throughout fputs.
    std::fputs(line.toLocal8Bit().constData(), stderr);
    // The line goes out before the box opens, as critical() returns only once the box is closed.
    std::fflush(stderr);
    QMessageBox::critical(
        window, QCoreApplication::applicationName(),
        QCoreApplication::translate("UnhandledErrors", "Run-time error.\n\n%1").arg(description));
}

} // namespace

void deliverEvent(QWidget* window, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const RuntimeError& error) {
        reportUnhandledError(window, QString::fromStdString(describeError(error)));
    } catch (const std::exception& error) {
        reportUnhandledError(window,
                             QCoreApplication::translate("UnhandledErrors", "unexpected error: %1")
                                 .arg(QString::fromUtf8(error.what())));
    }
}

} // namespace platform
