/*
 * Turns the command line into one action and its exit status. Help, version, call listing and
 * rendering return from the switch; only the window mode goes on to the start-up service.
 */
#include "window/Program.h"

#include "platform/RecordingArea.h"
#include "platform/qt/StartUp.h"
#include "window/CallListing.h"
#include "window/CommandLine.h"
#include "window/Form1.h"
#include "window/Render.h"

#include <iostream>

namespace {

void printText(std::ostream& stream, const QString& text) {
    stream << text.toLocal8Bit().constData();
    stream.flush();
}

} // namespace

int runProgram(int& argc, char* argv[]) {
    const Invocation invocation = parseCommandLine(argc, argv);
    // Comes before the switch because the mode can be set even when there is an error: "--help
    // --calls" leaves Calls in it.
    if (!invocation.error.isEmpty()) {
        printText(std::cerr, "plotgraph: " + invocation.error + "\n\n" + usageText());
        return 2;
    }
    switch (invocation.mode) {
    case Invocation::Mode::Help:
        printText(std::cout, usageText());
        return 0;
    case Invocation::Mode::Version:
        printText(std::cout, QStringLiteral("plotgraph " PLOTGRAPH_VERSION_TEXT "\n"));
        return 0;
    case Invocation::Mode::Calls: {
        platform::RecordingArea area;
        return listPlotCalls(area, std::cout, std::cerr);
    }
    case Invocation::Mode::Render:
        return renderToFile(invocation.file, argc, argv);
    // Named instead of covered by a default, so that compilers can warn about a mode added without
    // a case.
    case Invocation::Mode::Window:
        break;
    }
    return platform::startUp(plotgraphProject(), argc, argv);
}
