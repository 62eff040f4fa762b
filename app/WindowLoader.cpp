#include "app/WindowLoader.h"

#include "app/ProblemLine.h"
#include "app/ProgramFolder.h"
#include "platform/MessagePattern.h"
#include "platform/Translation.h"
#include "plotgraph/Identity.h"

#include <dlfcn.h>

#include <string>

namespace app {

namespace {

using WindowEntry = int (*)(int* argc, char** argv);

// Where the window's module is: where the package installs it relative to the program's folder,
// as the build tree holds it too. Empty with the reason in problem when the program's own folder
// cannot be found.
std::string windowModulePath(std::string& problem) {
    const auto folder = programFolder(problem);
    if (!folder) {
        return {};
    }
    return *folder + "/" PLOTGRAPH_MODULE_DIR_FROM_BINDIR "/" PLOTGRAPH_WINDOW_MODULE;
}

// The window's entry in its module, or nullptr with the loader's reason in problem.
WindowEntry loadWindowEntry(std::string& problem) {
    const std::string path = windowModulePath(problem);
    if (path.empty()) {
        return nullptr;
    }
    // Bound at once, so that a missing library shows here and not half-way through the window.
    // The module stays loaded until the process ends: the toolkit cannot be unloaded safely.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        problem = dlerror();
        return nullptr;
    }
    void* entry = dlsym(module, "plotgraphRunWindow");
    if (entry == nullptr) {
        problem = dlerror();
        return nullptr;
    }
    return reinterpret_cast<WindowEntry>(entry);
}

} // namespace

int runWindow(int& argc, char* argv[]) {
    std::string problem;
    const WindowEntry entry = loadWindowEntry(problem);
    if (entry == nullptr) {
        reportProblem(
            platform::filledIn(platform::translated("cannot open the window: %s"), {problem}));
        return 1;
    }
    return entry(&argc, argv);
}

} // namespace app
