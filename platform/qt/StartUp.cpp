#include "platform/qt/StartUp.h"

#include "platform/qt/Form.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

QtMessageHandler qtHandler = nullptr;
// What Qt says while the application comes up; shown only if it does come up.
std::vector<QString> startUpMessages;

QString displayInUse() {
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (display.isEmpty() && wayland.isEmpty()) {
        return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    return "DISPLAY=" + display + ", WAYLAND_DISPLAY=" + wayland;
}

// Qt ends the process with abort() when its platform plugin cannot reach a display; that is a
// plain user error here, so it is told in one line and the program exits with status 1 instead.
void holdStartUpMessages(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (type != QtFatalMsg) {
        startUpMessages.push_back(qFormatLogMessage(type, context, message));
        return;
    }
    std::fprintf(stderr,
                 "plotgraph: cannot open the window: no display could be reached (%s). "
                 "Use --render FILE to draw the picture without a display.\n",
                 qPrintable(displayInUse()));
    std::fflush(stderr);
    std::_Exit(1);
}

void showStartUpMessages() {
    qInstallMessageHandler(qtHandler);
    for (const auto& message : startUpMessages) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
    startUpMessages.clear();
}

} // namespace

void applyIdentity(const ApplicationIdentity& identity) {
    QCoreApplication::setApplicationName(identity.name);
    QCoreApplication::setApplicationVersion(identity.versionText);
    QGuiApplication::setDesktopFileName(identity.desktopFileName);
    // The icons are XPM, which Qt reads itself; with its plugin folders hidden meanwhile, reading
    // them does not load every image format plugin only to ask it about XPM.
    const QStringList pluginFolders = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    QIcon icon;
    for (const auto& file : identity.iconFiles) {
        icon.addFile(file);
    }
    QCoreApplication::setLibraryPaths(pluginFolders);
    QGuiApplication::setWindowIcon(icon);
}

int startUp(const ProjectDescription& project, int& argc, char** argv) {
    qtHandler = qInstallMessageHandler(holdStartUpMessages);
    QApplication application(argc, argv);
    showStartUpMessages();
    applyIdentity(project.identity);
    const auto form = buildForm(project);
    form->show();
    return QApplication::exec();
}

} // namespace platform
