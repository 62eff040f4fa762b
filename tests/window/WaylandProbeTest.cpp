#include "window/WaylandProbe.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <thread>

namespace {

// A compositor of the test's own on a socket in a folder of its own, as WAYLAND_DISPLAY and
// XDG_RUNTIME_DIR name it: it takes one client and reads its first request, and answers a
// wl_display.sync (object 1, opcode 0, a new callback) as a compositor does, or never.
class OwnCompositor {
  public:
    explicit OwnCompositor(bool answers) : runtimeBefore_(qgetenv("XDG_RUNTIME_DIR")) {
        listening_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = folder_.filePath("wayland-test").toStdString();
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        EXPECT_EQ(bind(listening_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(listening_, 1), 0);
        setenv("XDG_RUNTIME_DIR", folder_.path().toLocal8Bit().constData(), 1);
        setenv("WAYLAND_DISPLAY", "wayland-test", 1);
        server_ = std::thread([this, answers] { serve(answers); });
    }
    ~OwnCompositor() {
        shutdown(listening_, SHUT_RDWR);
        server_.join();
        close(listening_);
        unsetenv("WAYLAND_DISPLAY");
        qputenv("XDG_RUNTIME_DIR", runtimeBefore_);
    }
    OwnCompositor(const OwnCompositor&) = delete;
    OwnCompositor& operator=(const OwnCompositor&) = delete;

    // The first request the client sent, as object, size and opcode, and its argument.
    std::uint32_t request[3] = {};

  private:
    void serve(bool answers) {
        const int client = accept(listening_, nullptr, nullptr);
        if (client < 0) {
            return;
        }
        if (read(client, request, sizeof request) == sizeof request && answers) {
            // wl_callback.done on the new callback, then wl_display.delete_id of it.
            const std::uint32_t events[] = {request[2], 12 << 16, 1, 1, (12 << 16) | 1, request[2]};
            EXPECT_EQ(write(client, events, sizeof events), ssize_t(sizeof events));
        }
        // Held open until the client hangs up.
        char rest[64];
        while (read(client, rest, sizeof rest) > 0) {
        }
        close(client);
    }

    const QByteArray runtimeBefore_;
    const QTemporaryDir folder_;
    int listening_ = -1;
    std::thread server_;
};

} // namespace

// A sync request reaches the compositor as libwayland-client would send it, and its answer is read
// within the time given.
TEST(WaylandProbe, AsksARoundTripAndSeesWhetherTheCompositorAnswers) {
    for (const bool answers : {true, false}) {
        SCOPED_TRACE(answers ? "a compositor that answers" : "a silent compositor");
        bool answered = !answers;
        {
            OwnCompositor compositor(answers);
            answered = window::waylandDisplayAnswersRoundTrip(300);
            EXPECT_EQ(compositor.request[0], 1U) << "not to the display";
            EXPECT_EQ(compositor.request[1], (12U << 16) | 0U) << "not a sync request";
        }
        EXPECT_EQ(answered, answers);
    }
}

TEST(WaylandProbe, TakesAConnectionOnlyWhereACompositorListens) {
    {
        OwnCompositor compositor(true);
        EXPECT_TRUE(window::waylandDisplayTakesConnection());
    }
    // Gone with its compositor.
    EXPECT_FALSE(window::waylandDisplayTakesConnection());
}
