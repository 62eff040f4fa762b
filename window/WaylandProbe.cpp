/*
 * Checks on the compositor over a plain Unix socket. Both checks first look for a handed-over
 * socket and then answer true without touching it. Otherwise each opens a CompositorSocket of its
 * own, which closes its descriptor when the check ends, and a failed step gives false.
 */
#include "window/WaylandProbe.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace window {
namespace {

// A connected socket to the compositor, closed with this; -1 where none takes the connection.
class CompositorSocket {
  public:
    CompositorSocket() {
        const char* name = std::getenv("WAYLAND_DISPLAY");
        std::string path = name != nullptr && *name != 0 ? name : "wayland-0";
        // An absolute name is used as it stands; wayland-1 with XDG_RUNTIME_DIR=/run/user/1000
        // becomes /run/user/1000/wayland-1.
        if (path.front() != '/') {
            const char* runtime = std::getenv("XDG_RUNTIME_DIR");
            if (runtime == nullptr || *runtime == 0) {
                return;
            }
            path = std::string(runtime) + "/" + path;
        }
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path must leave room for its closing zero, which the copy below includes.
        if (path.size() >= sizeof address.sun_path) {
            return;
        }
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        descriptor_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (descriptor_ >= 0 && connect(descriptor_, reinterpret_cast<const sockaddr*>(&address),
                                        sizeof address) != 0) {
            close(descriptor_);
            descriptor_ = -1;
        }
    }
    ~CompositorSocket() {
        if (descriptor_ >= 0) {
            close(descriptor_);
        }
    }
    CompositorSocket(const CompositorSocket&) = delete;
    CompositorSocket& operator=(const CompositorSocket&) = delete;

    int descriptor() const { return descriptor_; }

  private:
    int descriptor_ = -1;
};

bool socketHandedOver() {
    const char* handed = std::getenv("WAYLAND_SOCKET");
    return handed != nullptr && *handed != 0;
}

} // namespace

bool waylandDisplayTakesConnection() {
    return socketHandedOver() || CompositorSocket().descriptor() >= 0;
}

bool waylandDisplayAnswersRoundTrip(int milliseconds) {
    if (socketHandedOver()) {
        return true;
    }
    const CompositorSocket compositor;
    if (compositor.descriptor() < 0) {
        return false;
    }
    // wl_display (object 1), request sync (opcode 0), 12 bytes, its new wl_callback object 2.
    // Any answer shows the compositor alive: the callback's done event, or an error.
    const std::uint32_t sync[] = {1, (12U << 16) | 0U, 2};
    // MSG_NOSIGNAL makes a closed connection a failed send; without it SIGPIPE could end the
    // process.
    if (send(compositor.descriptor(), sync, sizeof sync, MSG_NOSIGNAL) != ssize_t(sizeof sync)) {
        return false;
    }
    pollfd answer{compositor.descriptor(), POLLIN, 0};
    std::uint32_t event[2];
    // A hang-up also wakes poll, but recv then gives 0 or an error, so only bytes received count
    // as an answer.
    return poll(&answer, 1, milliseconds) == 1 &&
           recv(compositor.descriptor(), event, sizeof event, 0) > 0;
}

} // namespace window
