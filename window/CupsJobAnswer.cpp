#include "window/CupsJobAnswer.h"

#include <cups/cups.h>
#include <dlfcn.h>

namespace platform {
namespace {

constexpr const char* cupsLibrary = "libcups.so.2";

} // namespace

bool cupsLibraryLoaded() {
    void* library = dlopen(cupsLibrary, RTLD_NOW | RTLD_NOLOAD);
    if (library != nullptr) {
        dlclose(library);
    }
    return library != nullptr;
}

std::optional<std::string> cupsRefusalOfLastRequest() {
    void* library = dlopen(cupsLibrary, RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) {
        return std::nullopt;
    }
    const auto lastError =
        reinterpret_cast<decltype(&cupsLastError)>(dlsym(library, "cupsLastError"));
    const auto lastErrorString =
        reinterpret_cast<decltype(&cupsLastErrorString)>(dlsym(library, "cupsLastErrorString"));
    const bool refused = lastError != nullptr && lastError() > IPP_STATUS_OK_EVENTS_COMPLETE;
    std::optional<std::string> reason;
    if (refused) {
        reason = lastErrorString != nullptr ? lastErrorString() : "";
    }
    dlclose(library);
    return reason;
}

} // namespace platform
