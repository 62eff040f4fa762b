#include "window/StartUp.h"

#include "platform/RuntimeError.h"
#include "platform/ThreadStart.h"
#include "platform/Translation.h"
#include "text/QuotedText.h"
#include "window/DisplayReach.h"
#include "window/DisplayWatch.h"
#include "window/Form.h"
#include "window/QtTranslation.h"
#include "window/ResourceHeadroom.h"
#include "window/UnhandledErrors.h"
#include "window/WaylandTeardownHang.h"
#include "window/WindowText.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace window {
namespace {

// Who the program is, for the one line it writes when it cannot open its window.
const platform::ApplicationIdentity* identityInUse = nullptr;
// Until the window is shown, a thread that Qt cannot start ends the start with the out-of-memory
// error: Qt's connection to the session bus would wait for ever for the thread it asked for.
// Qt may log from its own threads.
std::atomic<bool> startingUp = true;
// Measured: the window holds 9 descriptors once it is up, 12 after a sound, 19 with Save As open,
// and more with the accessibility bus and a print; this leaves room for all of those.
constexpr int StartUpDescriptors = 64;
// Qt's connection to the display and to the session bus each read in a thread of their own.
constexpr int StartUpThreads = 2;
// Measured under ulimit -v: the window, once Qt is up, needs about this much more to show its
// first picture (Qt crashes in the bus connection with 8 MiB less).
constexpr std::size_t WindowAddressSpace = std::size_t(24) << 20;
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

// Said with no memory to make the line; Qt's message itself is lost.
[[noreturn]] void exitOutOfMemory() {
    std::fputs(identityInUse->name.c_str(), stderr);
    std::fputs(": error 7: Out of memory\n", stderr);
    std::_Exit(1);
}

// Qt's line for a thread it could not start: "QThread::start: Thread creation error: REASON".
std::optional<QString> threadCreationFailure(const QString& message) {
    static const QLatin1String said("QThread::start: Thread creation error");
    if (!message.startsWith(said)) {
        return std::nullopt;
    }
    QString reason = message.mid(said.size()).trimmed();
    if (reason.startsWith(QLatin1Char(':'))) {
        reason = reason.mid(1).trimmed();
    }
    return reason;
}

void endStartWithoutThread(const QString& reason) {
    exitWithOneLine(QString::fromStdString(
        platform::describeError(platform::noThreadError(reason.toUtf8().constData()))));
}

// Qt ends the process with abort() when its platform plugin cannot start; that is a plain user
// error here, so it is told in one line and the program exits with status 1 instead.
void holdStartUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (const auto reason = threadCreationFailure(message)) {
        endStartWithoutThread(*reason);
    }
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

// Qt's message handler may be called anywhere, also where memory has run out; nothing of it
// throws out of the handler into Qt.
void holdStartUpMessages(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    try {
        holdStartUpMessage(type, context, message);
    } catch (const std::bad_alloc&) {
        exitOutOfMemory();
    }
}

// What Qt's xcb plugin says when the shared memory of the window's picture cannot be had: the
// picture is then drawn without it, where memory is left for that.
bool sharedMemoryFailed(const QMessageLogContext& context, const QString& message) {
    return qstrcmp(context.category, "qt.qpa.xcb") == 0 &&
           (message.contains(QLatin1String("segment")) ||
            message.contains(QLatin1String("shm"), Qt::CaseInsensitive));
}

void tellSharedMemoryFailed(const QString& message) {
    static std::atomic<bool> told = false;
    if (told.exchange(true)) {
        return;
    }
    const platform::RuntimeError error(
        platform::ErrorNumber::OutOfMemory,
        windowText(
            platform::translated("Out of memory: the window's picture could not be given shared "
                                 "memory (%s)"),
            {message})
            .toStdString());
    const QString problem = QString::fromStdString(platform::describeError(error));
    writeProblemLine(identityInUse->name, problem);
}

// Once the window is up, Qt's xcb and Wayland plugins end the program when the connection to the
// display breaks, with a line of their own; the program says it in its own one line instead.
void watchTheConnectionFor(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    // Qt says so before it exits; the connection itself tells whether that is what happened. The
    // Wayland plugin may say it from its event thread and the main thread at once: the first
    // one says it for both, and the process ends before the other goes on. Only then is the
    // lock taken: Qt may log again from within what the handler calls.
    if (xConnectionBroke() || (type != QtDebugMsg && waylandCompositorGone())) {
        static std::mutex oneLine;
        oneLine.lock();
        // libxcb ends the connection itself where it has no memory for what the server sent.
        if (xConnectionOutOfMemory()) {
            exitWithOneLine(QString::fromStdString(platform::describeError(platform::RuntimeError(
                platform::ErrorNumber::OutOfMemory, platform::translated("Out of memory")))));
        }
        exitWithOneLine(windowText(
            platform::translated("the connection to the display was lost (%s)"), {displayInUse()}));
    }
    if (startingUp) {
        if (const auto reason = threadCreationFailure(message)) {
            endStartWithoutThread(*reason);
        }
    }
    if (sharedMemoryFailed(context, message)) {
        tellSharedMemoryFailed(message);
        return;
    }
    writeQtLine(qFormatLogMessage(type, context, message));
}

void watchTheConnection(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    try {
        watchTheConnectionFor(type, context, message);
    } catch (const std::bad_alloc&) {
        // No room for the line: a broken connection, or Qt's own end, is still said, and
        // any other message is said as what it came to.
        if (xConnectionBroke() || type == QtFatalMsg) {
            exitOutOfMemory();
        }
        std::fputs(identityInUse->name.c_str(), stderr);
        std::fputs(": error 7: Out of memory\n", stderr);
    }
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

// What the window cannot go without is tried before Qt takes it: threads for Qt's connections to
// the display and the session bus, and the descriptors that Qt, GLib and those connections
// open while the window comes up and that its dialogs open later. Short of either, the start
// ends with the error in one line.
void requireWhatTheWindowTakes() {
    try {
        requireFreeDescriptors(StartUpDescriptors);
        requireThreads(StartUpThreads);
        holdMemoryForErrorBoxes();
    } catch (const platform::RuntimeError& error) {
        exitWithOneLine(QString::fromStdString(platform::describeError(error)));
    } catch (const std::bad_alloc&) {
        exitOutOfMemory();
    }
}

// Qt's accessibility bridge and bus connection, made as the window's controls are named, crash
// where an allocation of theirs fails; the room they and the first picture take is tried once Qt
// is up, before the window is made.
void requireRoomForTheWindow() {
    try {
        requireAddressSpace(WindowAddressSpace);
    } catch (const platform::RuntimeError& error) {
        exitWithOneLine(QString::fromStdString(platform::describeError(error)));
    } catch (const std::bad_alloc&) {
        exitOutOfMemory();
    }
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
    requireWhatTheWindowTakes();
    // Qt's own texts in the user's language; the program's own come from its catalogue, which the
    // program bound before it loaded this module, so that even the lines written while Qt starts
    // are in that language.
    QtTranslation translation;
    qInstallMessageHandler(holdStartUpMessages);
    QApplication application(argc, argv);
    translation.install();
    showStartUpMessages();
    requireRoomForTheWindow();
    applyIdentity(project.identity);
    const auto form = buildForm(project);
    form->show();
    startingUp = false;
    endWhenWindowIsDestroyed(*form, project.identity);
    return endWithoutWaylandTeardown(QApplication::exec());
}

} // namespace window
