#include "window/CupsJobAnswer.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <cstring>

namespace platform {
namespace {

constexpr const char* cupsLibrary = "libcups.so.2";

// The print server's reason in words: its own, or, where it gave none but a system error of no
// error ("Success", when the connection broke off), the name of its status.
std::string reasonOf(void* library, ipp_status_t status) {
    const auto lastErrorString =
        reinterpret_cast<decltype(&cupsLastErrorString)>(dlsym(library, "cupsLastErrorString"));
    const auto statusName =
        reinterpret_cast<decltype(&ippErrorString)>(dlsym(library, "ippErrorString"));
    const char* said = lastErrorString != nullptr ? lastErrorString() : nullptr;
    if (said != nullptr && *said != '\0' && std::strcmp(said, std::strerror(0)) != 0) {
        return said;
    }
    return statusName != nullptr ? statusName(status) : "no reason given";
}

} // namespace

void cupsAskForQueues() {
    // Kept loaded: Qt's print plugin loads the same library next.
    void* library = dlopen(cupsLibrary, RTLD_NOW);
    if (library == nullptr) {
        return;
    }
    const auto getDests =
        reinterpret_cast<decltype(&cupsGetDests2)>(dlsym(library, "cupsGetDests2"));
    const auto freeDests =
        reinterpret_cast<decltype(&cupsFreeDests)>(dlsym(library, "cupsFreeDests"));
    if (getDests == nullptr || freeDests == nullptr) {
        return;
    }
    cups_dest_t* destinations = nullptr;
    const int count = getDests(CUPS_HTTP_DEFAULT, &destinations);
    freeDests(count, destinations);
}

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
    std::optional<std::string> reason;
    if (lastError != nullptr && lastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        reason = reasonOf(library, lastError());
    }
    dlclose(library);
    return reason;
}

} // namespace platform
