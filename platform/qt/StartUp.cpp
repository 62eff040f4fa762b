#include "platform/qt/StartUp.h"

#include "platform/qt/Form.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

QtMessageHandler qtHandler = nullptr;

// Qt ends the process with abort() when its platform plugin cannot reach a display; that is a
// plain user error here, so it is told in one line and the program exits with status 1 instead.
void exitWhenNoDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (qtHandler != nullptr) {
            qtHandler(type, context, message);
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        }
        return;
    }
    std::fprintf(stderr,
                 "plotgraph: cannot open the window: no display could be reached (%s). "
                 "Use --render FILE to draw the picture without a display.\n",
                 qPrintable(message.section('\n', 0, 0)));
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

void applyIdentity(const ApplicationIdentity& identity) {
    QCoreApplication::setApplicationName(identity.name);
    QCoreApplication::setApplicationVersion(identity.versionText);
    QGuiApplication::setDesktopFileName(identity.desktopFileName);
    QIcon icon;
    for (const auto& file : identity.iconFiles) {
        icon.addFile(file);
    }
    QGuiApplication::setWindowIcon(icon);
}

int startUp(const ProjectDescription& project, int& argc, char** argv) {
    qtHandler = qInstallMessageHandler(exitWhenNoDisplay);
    QApplication application(argc, argv);
    qInstallMessageHandler(qtHandler);
    applyIdentity(project.identity);
    const auto form = buildForm(project);
    form->show();
    return QApplication::exec();
}

} // namespace platform
