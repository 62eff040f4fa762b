#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// One run of the built program, with what it wrote.
struct ProgramRun {
    int exitStatus = -1;
    bool crashed = false;
    QString out;
    QString errors;
};

// Runs the program with no display reachable, in the given folder.
inline ProgramRun runProgram(const QStringList& arguments, const QString& folder = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    // As in a user's session, Qt has a private runtime folder and says nothing about it.
    static const QTemporaryDir runtimeFolder;
    environment.insert("XDG_RUNTIME_DIR", runtimeFolder.path());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(PLOTGRAPH_EXECUTABLE, arguments);
    process.closeWriteChannel();
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.crashed = true;
        return run;
    }
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitStatus = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}
