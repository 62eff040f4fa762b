#include "window/WaylandClientLibrary.h"

#include <wayland-client.h>

#include <dlfcn.h>
#include <poll.h>

#include <cstdarg>
#include <cstdint>

// The library's functions by name, from its own soname; wl_display_sync, inline in its header, is
// made of the two calls it makes. Only the types of its header are used here, so that nothing
// links the library.

namespace window {
namespace {

struct WaylandClient {
    decltype(&wl_log_set_handler_client) setLogHandler = nullptr;
    decltype(&wl_display_connect) connect = nullptr;
    decltype(&wl_display_disconnect) disconnect = nullptr;
    decltype(&wl_display_flush) flush = nullptr;
    decltype(&wl_display_dispatch) dispatch = nullptr;
    decltype(&wl_display_get_fd) fileDescriptor = nullptr;
    decltype(&wl_proxy_marshal_flags) marshalFlags = nullptr;
    decltype(&wl_proxy_get_version) proxyVersion = nullptr;
    decltype(&wl_proxy_destroy) destroyProxy = nullptr;
    const wl_interface* callbackInterface = nullptr;
};

template <typename Function> bool found(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// The probe's own failure is not to be told: Qt's plugin has already said what it found.
void discardLog(const char*, va_list) {}

// The library, loaded for good on first use; nullptr where it or one of its functions is missing.
const WaylandClient* waylandClient() {
    static const WaylandClient* const client = []() -> const WaylandClient* {
        void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return nullptr;
        }
        static WaylandClient loaded;
        loaded.callbackInterface =
            static_cast<const wl_interface*>(dlsym(library, "wl_callback_interface"));
        if (!found(library, "wl_log_set_handler_client", loaded.setLogHandler) ||
            !found(library, "wl_display_connect", loaded.connect) ||
            !found(library, "wl_display_disconnect", loaded.disconnect) ||
            !found(library, "wl_display_flush", loaded.flush) ||
            !found(library, "wl_display_dispatch", loaded.dispatch) ||
            !found(library, "wl_display_get_fd", loaded.fileDescriptor) ||
            !found(library, "wl_proxy_marshal_flags", loaded.marshalFlags) ||
            !found(library, "wl_proxy_get_version", loaded.proxyVersion) ||
            !found(library, "wl_proxy_destroy", loaded.destroyProxy) ||
            loaded.callbackInterface == nullptr) {
            return nullptr;
        }
        // The process ends after a probe, so the handler need not be put back.
        loaded.setLogHandler(discardLog);
        return &loaded;
    }();
    return client;
}

} // namespace

bool waylandDisplayTakesConnection() {
    const WaylandClient* client = waylandClient();
    if (client == nullptr) {
        return false;
    }
    // WAYLAND_DISPLAY, or wayland-0, in XDG_RUNTIME_DIR.
    wl_display* display = client->connect(nullptr);
    if (display == nullptr) {
        return false;
    }
    client->disconnect(display);
    return true;
}

bool waylandDisplayAnswersRoundTrip(int milliseconds) {
    const WaylandClient* client = waylandClient();
    if (client == nullptr) {
        return false;
    }
    wl_display* display = client->connect(nullptr);
    if (display == nullptr) {
        return false;
    }
    auto* proxy = reinterpret_cast<wl_proxy*>(display);
    // wl_display_sync(display), as the header makes it.
    wl_proxy* roundTrip = client->marshalFlags(proxy, WL_DISPLAY_SYNC, client->callbackInterface,
                                               client->proxyVersion(proxy), 0, nullptr);
    pollfd answer{client->fileDescriptor(display), POLLIN, 0};
    const bool answered = roundTrip != nullptr && client->flush(display) >= 0 &&
                          poll(&answer, 1, milliseconds) == 1 && client->dispatch(display) >= 0;
    if (roundTrip != nullptr) {
        client->destroyProxy(roundTrip);
    }
    client->disconnect(display);
    return answered;
}

} // namespace window
