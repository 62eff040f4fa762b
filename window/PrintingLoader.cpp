#include "window/PrintingLoader.h"

#include "platform/MessagePattern.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "plotgraph/Identity.h"

#include <dlfcn.h>

#include <string>

// Linked in by a program that has printing built in; null in the window's module.
extern "C" const platform::PrintingEntry* plotgraphPrinting() __attribute__((weak));

namespace platform {
namespace {

[[noreturn]] void raiseModuleMissing(const std::string& reason) {
    throw RuntimeError(
        ErrorNumber::PrinterError,
        filledIn(translated("Cannot print: printing cannot be loaded: %s"), {reason}));
}

// The printing module lies beside the module this code is in, wherever that was put.
std::string modulePath() {
    Dl_info here{};
    if (dladdr(reinterpret_cast<const void*>(&modulePath), &here) == 0 ||
        here.dli_fname == nullptr) {
        raiseModuleMissing(translated("the window's own module cannot be found"));
    }
    const std::string self = here.dli_fname;
    const auto slash = self.rfind('/');
    return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) +
           "/" PLOTGRAPH_PRINTING_MODULE;
}

const PrintingEntry& loaded() {
    if (plotgraphPrinting != nullptr) {
        return *plotgraphPrinting();
    }
    // Bound at once, so that a missing library shows here; loaded for good, as the toolkit's
    // plugins it brings cannot be unloaded safely.
    void* module = dlopen(modulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        raiseModuleMissing(dlerror());
    }
    const auto entry =
        reinterpret_cast<decltype(&plotgraphPrinting)>(dlsym(module, "plotgraphPrinting"));
    if (entry == nullptr) {
        raiseModuleMissing(dlerror());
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

} // namespace platform
