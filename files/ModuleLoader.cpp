#include "files/ModuleLoader.h"

#include "files/Descriptor.h"
#include "files/SharedObjectCheck.h"
#include "platform/MessagePattern.h"
#include "platform/Translation.h"

#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>

namespace files {
namespace {

// Every library the process opens is opened here.
void* openLibrary(const char* path, int mode) {
    return dlopen(path, mode);
}

// The dynamic loader's last reason, without the path it starts with when that is the module's.
std::string loaderReason(const std::string& path) {
    const char* said = dlerror();
    std::string reason = said != nullptr ? said : "no reason given";
    const std::string prefix = path + ": ";
    if (reason.compare(0, prefix.size(), prefix) == 0) {
        reason.erase(0, prefix.size());
    }
    return reason;
}

std::string moduleProblem(const std::string& path, const std::string& reason) {
    return platform::filledIn(platform::translated("the module %s cannot be loaded: %s"),
                              {path, reason});
}

// Why the file at path may not be opened, checked on a descriptor of its own: opened without
// waiting, so that a FIFO in the module's place never blocks. Empty when it may.
std::string fileFault(const std::string& path) {
    const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        return std::strerror(errno);
    }
    return sharedObjectFault(file.get());
}

// The folder of the core library, which holds this very function. The program's run path reaches
// it from the program's own folder, which the dynamic loader takes with every link resolved, so
// the steps up that the run path takes may be taken off by the letter, and a message names the
// folder plainly.
std::string coreFolder(std::string& problem) {
    Dl_info core{};
    if (dladdr(reinterpret_cast<void*>(&coreFolder), &core) == 0 || core.dli_fname == nullptr) {
        problem = platform::translated("the folder of the program's modules is unknown");
        return {};
    }
    const std::filesystem::path folder = std::filesystem::path(core.dli_fname).parent_path();
    return folder.empty() ? std::string(".") : folder.lexically_normal().string();
}

// The entries found, by path and name: found once, they hold for the process.
struct FoundEntries {
    std::mutex guard;
    std::map<std::pair<std::string, std::string>, void*> entries;
};

FoundEntries& foundEntries() {
    static FoundEntries found;
    return found;
}

} // namespace

void* moduleEntryIn(const std::string& folder, const char* module, const char* entry,
                    std::string& problem) {
    const std::string path = folder + "/" + module;
    FoundEntries& found = foundEntries();
    const std::lock_guard lock(found.guard);
    const auto key = std::make_pair(path, std::string(entry));
    if (const auto known = found.entries.find(key); known != found.entries.end()) {
        return known->second;
    }
    if (const std::string fault = fileFault(path); !fault.empty()) {
        problem = moduleProblem(path, fault);
        return nullptr;
    }
    void* loaded = openLibrary(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (loaded == nullptr) {
        problem = moduleProblem(path, loaderReason(path));
        return nullptr;
    }
    dlerror();
    void* function = dlsym(loaded, entry);
    if (function == nullptr) {
        problem = moduleProblem(path, loaderReason(path));
        return nullptr;
    }
    found.entries.emplace(key, function);
    return function;
}

void* moduleEntry(const char* module, const char* entry, std::string& problem) {
    const std::string folder = coreFolder(problem);
    if (folder.empty()) {
        return nullptr;
    }
    return moduleEntryIn(folder, module, entry, problem);
}

LoadedLibrary::LoadedLibrary(const char* soname, Opening opening)
    : handle_(openLibrary(soname, opening == Opening::IfLoaded ? RTLD_NOW | RTLD_NOLOAD
                                                               : RTLD_NOW | RTLD_NODELETE)) {}

LoadedLibrary::~LoadedLibrary() {
    if (handle_ != nullptr) {
        dlclose(handle_);
    }
}

void* LoadedLibrary::symbol(const char* name) const {
    return handle_ != nullptr ? dlsym(handle_, name) : nullptr;
}

} // namespace files
