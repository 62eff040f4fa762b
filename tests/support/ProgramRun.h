#pragma once

#include <QByteArrayList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <unistd.h>

#include <functional>

// One run of the built program, with what it wrote.
struct ProgramRun {
    int exitStatus = -1;
    bool crashed = false;
    // It was still running after a minute, and was killed.
    bool timedOut = false;
    QString out;
    QString errors;
};

// Where and how a test starts the program.
struct Launch {
    QString folder;
    // The largest file the program may write, in bytes; no limit when 0.
    rlim_t fileSizeLimit = 0;
    // Changes the environment further, after the display and the runtime folder are set.
    std::function<void(QProcessEnvironment&)> adjustEnvironment = nullptr;
    // A descriptor the program gets as its standard output in place of the test's pipe; none
    // when -1.
    int standardOutput = -1;
};

// Starts program with arguments as a test needs it: no display reachable, and the launch's folder
// and limits.
inline ProgramRun runProcess(const QString& program, const QStringList& arguments,
                             const Launch& launch) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    // In English, whatever language the user running the tests speaks: the tests expect the
    // program's messages as it writes them in English. A test of a translation sets its own.
    for (const QString& name : environment.keys()) {
        if (name.startsWith("LC_")) {
            environment.remove(name);
        }
    }
    environment.remove("LANGUAGE");
    environment.insert("LANG", "C.UTF-8");
    // As in a user's session, Qt has a private runtime folder and says nothing about it.
    static const QTemporaryDir runtimeFolder;
    environment.insert("XDG_RUNTIME_DIR", runtimeFolder.path());
    if (launch.adjustEnvironment) {
        launch.adjustEnvironment(environment);
    }
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(launch.folder);
    // Run in the child once its standard descriptors are set up, just before the program starts.
    process.setChildProcessModifier(
        [limit = launch.fileSizeLimit, standardOutput = launch.standardOutput] {
            if (limit != 0) {
                const rlimit fileSize{limit, limit};
                setrlimit(RLIMIT_FSIZE, &fileSize);
            }
            if (standardOutput >= 0) {
                dup2(standardOutput, STDOUT_FILENO);
            }
        });
    process.start(program, arguments);
    process.closeWriteChannel();
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.crashed = true;
        run.timedOut = true;
        return run;
    }
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitStatus = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// Runs the program with no display reachable, in the given folder.
inline ProgramRun runProgram(const QStringList& arguments, const QString& folder = {}) {
    return runProcess(PLOTGRAPH_EXECUTABLE, arguments, Launch{folder});
}

// An argument as bash's printf %b reads it back: every byte that is not printable ASCII, and the
// backslash, as \xHH.
inline QString escapedBytes(const QByteArray& argument) {
    QString escaped;
    for (const char byte : argument) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x20 || code >= 0x7F || byte == '\\') {
            escaped += QString("\\x%1").arg(code, 2, 16, QChar('0'));
        } else {
            escaped += QChar(byte);
        }
    }
    return escaped;
}

// Runs the program with arguments of any bytes, also ones that are not UTF-8, which QProcess
// cannot pass: bash turns their escaped form back into the bytes and then becomes the program.
inline ProgramRun runProgramWithBytes(const QByteArrayList& arguments, const Launch& launch) {
    const char* const script = R"sh(arguments=()
for a; do arguments+=("$(printf %b "$a")"); done
exec "$0" "${arguments[@]}")sh";
    QStringList bashArguments{"-c", script, PLOTGRAPH_EXECUTABLE};
    for (const QByteArray& argument : arguments) {
        bashArguments << escapedBytes(argument);
    }
    return runProcess("bash", bashArguments, launch);
}
