#include "window/PrintingLoader.h"

#include "files/ModuleLoader.h"
#include "platform/MessagePattern.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "plotgraph/Identity.h"

#include <string>

// Linked in by a program that has printing built in; null in the window's module.
extern "C" const window::PrintingEntry* plotgraphPrinting() __attribute__((weak));

namespace window {
namespace {

[[noreturn]] void raiseModuleMissing(const std::string& reason) {
    throw platform::RuntimeError(
        platform::ErrorNumber::PrinterError,
        platform::filledIn(platform::translated("Cannot print: %s"), {reason}));
}

} // namespace

const PrintingEntry& printing() {
    if (plotgraphPrinting != nullptr) {
        return *plotgraphPrinting();
    }
    // A failed load is this print's error; the next print tries again.
    std::string problem;
    const auto entry = reinterpret_cast<decltype(&plotgraphPrinting)>(
        files::moduleEntry(PLOTGRAPH_PRINTING_MODULE, "plotgraphPrinting", problem));
    if (entry == nullptr) {
        raiseModuleMissing(problem);
    }
    return *entry();
}

} // namespace window
