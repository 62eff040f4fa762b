#include "sound/ModuleEntry.h"

#include <dlfcn.h>

namespace sound {

void* moduleEntry(const char* module, const char* entry, std::string& problem) {
    Dl_info core{};
    if (dladdr(reinterpret_cast<void*>(&moduleEntry), &core) == 0 || core.dli_fname == nullptr) {
        problem = "the core library's folder is unknown";
        return nullptr;
    }
    const std::string corePath = core.dli_fname;
    const auto slash = corePath.rfind('/');
    const std::string path =
        (slash == std::string::npos ? std::string(".") : corePath.substr(0, slash)) + "/" + module;
    // Bound at once, so that a missing library shows here and not half-way through a call.
    void* loaded = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (loaded == nullptr) {
        problem = dlerror();
        return nullptr;
    }
    void* function = dlsym(loaded, entry);
    if (function == nullptr) {
        problem = dlerror();
    }
    return function;
}

} // namespace sound
