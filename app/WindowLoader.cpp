/*
 * Finds the window's entry function by name in a separately loaded module and hands it the command
 * line.
 */
#include "app/WindowLoader.h"

#include "app/ProblemLine.h"
#include "files/ModuleLoader.h"
#include "platform/MessagePattern.h"
#include "platform/Translation.h"
#include "plotgraph/Identity.h"

#include <string>

namespace app {

namespace {

using WindowEntry = int (*)(int* argc, char** argv);

} // namespace

int runWindow(int& argc, char* argv[]) {
    std::string problem;
    // The cast is unchecked, so the module's plotgraphRunWindow must match WindowEntry exactly.
    const auto entry = reinterpret_cast<WindowEntry>(
        files::moduleEntry(PLOTGRAPH_WINDOW_MODULE, "plotgraphRunWindow", problem));
    if (entry == nullptr) {
        reportProblem(
            platform::filledIn(platform::translated("cannot open the window: %s"), {problem}));
        return 1;
    }
    // Passes argc's address, so a count changed by the entry also changes for runWindow's caller.
    return entry(&argc, argv);
}

} // namespace app
