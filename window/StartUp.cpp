#include "window/StartUp.h"

#include "platform/Translation.h"
#include "text/QuotedText.h"
#include "window/DisplayReach.h"
#include "window/DisplayWatch.h"
#include "window/Form.h"
#include "window/QtTranslation.h"
#include "window/UnhandledErrors.h"
#include "window/WaylandTeardownHang.h"
#include "window/WindowText.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace window {
namespace {

// Who the program is, for the one line it writes when it cannot open its window.
const platform::ApplicationIdentity* identityInUse = nullptr;
// One line of Qt's on standard error, as Qt's own handler writes it but with its control and
// invisible characters escaped: Qt quotes what it was given (a style's name, a plugin's path)
// as it is, and that must not move the terminal or split the line.
void writeQtLine(const QString& formatted) {
    const std::string line = text::printable(formatted.toStdString()) + '\n';
    std::fputs(line.c_str(), stderr);
}

// What Qt says while the application comes up; shown only if it does come up.
struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
    QString formatted;
};
std::vector<HeldMessage> startUpMessages;

QString displayInUse() {
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (display.isEmpty() && wayland.isEmpty()) {
        return windowText(platform::translated("neither DISPLAY nor WAYLAND_DISPLAY is set"));
    }
    return "DISPLAY=" + display + ", WAYLAND_DISPLAY=" + wayland;
}

// Why the platform plugin could not start, in Qt's own first words on it.
QString platformReason(const QString& fatalText) {
    for (const auto& held : startUpMessages) {
        if (held.category == "qt.qpa.plugin") {
            return held.text;
        }
    }
    return fatalText.section('\n', 0, 0);
}

[[noreturn]] void exitWithOneLine(const QString& problem) {
    exitWithProblemLine(identityInUse->name, problem);
}

// Qt ends the process with abort() when its platform plugin cannot start; that is a plain user
// error here, so it is told in one line and the program exits with status 1 instead.
void holdStartUpMessages(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (type != QtFatalMsg) {
        startUpMessages.push_back({type, QString::fromLatin1(context.category), message,
                                   qFormatLogMessage(type, context, message)});
        return;
    }
    // No plugin could start; whether that was for want of a display, the displays tell.
    if (noDisplayAnswers()) {
        exitWithOneLine(windowText(
            platform::translated("cannot open the window: no display could be reached (%s). %s"),
            {displayInUse(), QString::fromStdString(identityInUse->noDisplayHint)}));
    }
    exitWithOneLine(
        windowText(platform::translated("cannot open the window: %s"), {platformReason(message)}));
}

// Once the window is up, Qt's xcb and Wayland plugins end the program when the connection to the
// display breaks, with a line of their own; the program says it in its own one line instead.
void watchTheConnection(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Qt says so before it exits; the connection itself tells whether that is what happened. The
    // Wayland plugin may say it from its event thread and the main thread at once: the first
    // one says it for both, and the process ends before the other goes on. Only then is the
    // lock taken: Qt may log again from within what the handler calls.
    if (xConnectionBroke() || (type != QtDebugMsg && waylandCompositorGone())) {
        static std::mutex oneLine;
        oneLine.lock();
        exitWithOneLine(windowText(
            platform::translated("the connection to the display was lost (%s)"), {displayInUse()}));
    }
    writeQtLine(qFormatLogMessage(type, context, message));
    if (type == QtFatalMsg) {
        std::abort();
    }
}

void showStartUpMessages() {
    qInstallMessageHandler(watchTheConnection);
    for (const auto& held : startUpMessages) {
        writeQtLine(held.formatted);
    }
    startUpMessages.clear();
}

} // namespace

void applyIdentity(const platform::ApplicationIdentity& identity) {
    QCoreApplication::setApplicationName(QString::fromStdString(identity.name));
    QCoreApplication::setApplicationVersion(QString::fromStdString(identity.versionText));
    QGuiApplication::setDesktopFileName(QString::fromStdString(identity.desktopFileName));
    // The images are read from memory by Qt's own XPM reader; no image plugin is asked.
    QIcon icon;
    for (const char* const* image : identity.iconImages) {
        icon.addPixmap(QPixmap::fromImage(QImage(image)));
    }
    QGuiApplication::setWindowIcon(icon);
}

int startUp(const platform::ProjectDescription& project, int& argc, char** argv) {
    identityInUse = &project.identity;
    // Qt's own texts in the user's language; the program's own come from its catalogue, which the
    // program bound before it loaded this module, so that even the lines written while Qt starts
    // are in that language.
    QtTranslation translation;
    qInstallMessageHandler(holdStartUpMessages);
    QApplication application(argc, argv);
    translation.install();
    showStartUpMessages();
    applyIdentity(project.identity);
    const auto form = buildForm(project);
    form->show();
    endWhenWindowIsDestroyed(*form, project.identity);
    return endWithoutWaylandTeardown(QApplication::exec());
}

} // namespace window
