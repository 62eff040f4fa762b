#include "window/CupsJobAnswer.h"

#include "files/ModuleLoader.h"

#include <cups/cups.h>

#include <cstring>

namespace window {
namespace {

constexpr const char* cupsLibrary = "libcups.so.2";

// The print server's reason in words: its own, or, where it gave none but a system error of no
// error ("Success", when the connection broke off), the name of its status.
std::string reasonOf(const files::LoadedLibrary& library, ipp_status_t status) {
    const auto lastErrorString =
        reinterpret_cast<decltype(&cupsLastErrorString)>(library.symbol("cupsLastErrorString"));
    const auto statusName =
        reinterpret_cast<decltype(&ippErrorString)>(library.symbol("ippErrorString"));
    const char* said = lastErrorString != nullptr ? lastErrorString() : nullptr;
    if (said != nullptr && *said != '\0' && std::strcmp(said, std::strerror(0)) != 0) {
        return said;
    }
    return statusName != nullptr ? statusName(status) : "no reason given";
}

} // namespace

void cupsAskForQueues() {
    // Kept loaded: Qt's print plugin loads the same library next.
    const files::LoadedLibrary library(cupsLibrary, files::LoadedLibrary::Opening::LoadAndKeep);
    const auto getDests =
        reinterpret_cast<decltype(&cupsGetDests2)>(library.symbol("cupsGetDests2"));
    const auto freeDests =
        reinterpret_cast<decltype(&cupsFreeDests)>(library.symbol("cupsFreeDests"));
    if (getDests == nullptr || freeDests == nullptr) {
        return;
    }
    cups_dest_t* destinations = nullptr;
    const int count = getDests(CUPS_HTTP_DEFAULT, &destinations);
    freeDests(count, destinations);
}

bool cupsLibraryLoaded() {
    return files::LoadedLibrary(cupsLibrary).loaded();
}

std::optional<std::string> cupsRefusalOfLastRequest() {
    const files::LoadedLibrary library(cupsLibrary);
    const auto lastError =
        reinterpret_cast<decltype(&cupsLastError)>(library.symbol("cupsLastError"));
    if (lastError == nullptr || lastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        return std::nullopt;
    }
    return reasonOf(library, lastError());
}

} // namespace window
