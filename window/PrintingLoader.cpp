#include "window/PrintingLoader.h"

#include "platform/MessagePattern.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "plotgraph/Identity.h"
#include "sound/ModuleEntry.h"

#include <string>

// Linked in by a program that has printing built in; null in the window's module.
extern "C" const window::PrintingEntry* plotgraphPrinting() __attribute__((weak));

namespace window {
namespace {

[[noreturn]] void raiseModuleMissing(const std::string& reason) {
    throw platform::RuntimeError(
        platform::ErrorNumber::PrinterError,
        platform::filledIn(platform::translated("Cannot print: printing cannot be loaded: %s"),
                           {reason}));
}

const PrintingEntry& loaded() {
    if (plotgraphPrinting != nullptr) {
        return *plotgraphPrinting();
    }
    // Loaded for good, as the toolkit's plugins it brings cannot be unloaded safely.
    std::string problem;
    const auto entry = reinterpret_cast<decltype(&plotgraphPrinting)>(
        sound::moduleEntry(PLOTGRAPH_PRINTING_MODULE, "plotgraphPrinting", problem));
    if (entry == nullptr) {
        raiseModuleMissing(problem);
    }
    return *entry();
}

} // namespace

const PrintingEntry& printing() {
    // Tried again after a failure: the package may have been mended meanwhile.
    static const PrintingEntry* entry = nullptr;
    if (entry == nullptr) {
        entry = &loaded();
    }
    return *entry;
}

} // namespace window
