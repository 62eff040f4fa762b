#include "app/Program.h"

#include "app/CallListing.h"
#include "app/CommandLine.h"
#include "app/ProblemLine.h"
#include "app/Render.h"
#include "app/ScaleFactor.h"
#include "app/WindowLoader.h"
#include "platform/Translation.h"
#include "plot/Plot.h"
#include "plotgraph/Identity.h"

#include <csignal>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <signal.h>

namespace {

// A reader that stops early, like head, ends the output as it ends any filter's: quietly, by
// SIGPIPE's default action, also when the program was started with SIGPIPE ignored or held back.
void letBrokenPipeEndTheProgram() {
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &brokenPipe, nullptr);
}

// Writes what the user asked to see to standard output; a full disk or a closed file is reported,
// not passed over, with the problem given.
int printResult(std::string_view text, const char* problem) {
    letBrokenPipeEndTheProgram();
    std::cout << text;
    std::cout.flush();
    if (!std::cout) {
        std::cerr << problemLine(problem);
        return 1;
    }
    return 0;
}

} // namespace

int runProgram(int& argc, char* argv[]) {
    const Invocation invocation = parseCommandLine(std::vector<std::string>(argv, argv + argc));
    if (!invocation.error.empty()) {
        std::cerr << problemLine(invocation.error) << '\n' << usageText();
        return 2;
    }
    switch (invocation.mode) {
    case Invocation::Mode::Help:
        return printResult(usageText(),
                           platform::translated("could not write the help to standard output"));
    case Invocation::Mode::Version:
        return printResult(PLOTGRAPH_NAME " " PLOTGRAPH_VERSION_TEXT "\n",
                           platform::translated("could not write the version to standard output"));
    case Invocation::Mode::Calls: {
        letBrokenPipeEndTheProgram();
        return listPlotCalls(PlotGraph, std::cout, std::cerr);
    }
    case Invocation::Mode::Render:
        return renderToFile(invocation.file, invocation.format);
    case Invocation::Mode::RenderSound:
        return renderSoundToFile(invocation.file);
    case Invocation::Mode::RenderValues:
        return renderValuesToFile(invocation.file);
    case Invocation::Mode::Window:
        break;
    }
    if (const std::string problem = scaleFactorProblem(); !problem.empty()) {
        std::cerr << problemLine(problem);
        return 2;
    }
    return runWindow(argc, argv);
}
