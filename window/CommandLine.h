#pragma once

#include <QString>
#include <QStringList>

// What the program was asked to do on its command line.
struct Invocation {
    enum class Mode { Window, Help, Version, Calls, Render };
    Mode mode = Mode::Window;
    // The picture file of --render.
    QString file;
    // Set when the command line cannot be followed; it names the problem.
    QString error;
};

// Reads the arguments (the program's name first) without touching any window or display.
Invocation parseCommandLine(const QStringList& arguments);

// The same from the process's own arguments, refusing any that is not valid UTF-8.
Invocation parseCommandLine(int argc, char* argv[]);

// The usage text, options included.
QString usageText();
