#include "app/Program.h"

#include "app/CallListing.h"
#include "app/CommandLine.h"
#include "app/ProblemLine.h"
#include "app/Render.h"
#include "app/ScaleFactor.h"
#include "app/StandardStreams.h"
#include "app/WindowLoader.h"
#include "platform/Translation.h"
#include "plot/Plot.h"
#include "plotgraph/Identity.h"

#include <ext/stdio_sync_filebuf.h>

#include <csignal>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <signal.h>

namespace app {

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
    if (!writeToStandardOutput(text)) {
        reportProblem(problem);
        return 1;
    }
    return 0;
}

// The call listing is written through streams over C's standard files, as std::cout and std::cerr
// are, made only here.
int listCallsToStandardOutput() {
    letBrokenPipeEndTheProgram();
    __gnu_cxx::stdio_sync_filebuf<char> outBuffer(stdout);
    __gnu_cxx::stdio_sync_filebuf<char> errorBuffer(stderr);
    std::ostream out(&outBuffer);
    std::ostream errors(&errorBuffer);
    if (standardOutputRefused()) {
        out.setstate(std::ios::badbit);
    }
    return listPlotCalls(plot::PlotGraph, out, errors);
}

} // namespace

int runProgram(int& argc, char* argv[]) {
    const Invocation invocation = parseCommandLine(std::vector<std::string>(argv, argv + argc));
    if (!invocation.error.empty()) {
        writeToStandardError(problemLine(invocation.error) + '\n' + usageText());
        return 2;
    }
    switch (invocation.mode) {
    case Invocation::Mode::Help:
        return printResult(usageText(),
                           platform::translated("could not write the help to standard output"));
    case Invocation::Mode::Version:
        return printResult(PLOTGRAPH_NAME " " PLOTGRAPH_VERSION_TEXT "\n",
                           platform::translated("could not write the version to standard output"));
    case Invocation::Mode::Calls:
        return listCallsToStandardOutput();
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
        reportProblem(problem);
        return 2;
    }
    return runWindow(argc, argv);
}

} // namespace app
