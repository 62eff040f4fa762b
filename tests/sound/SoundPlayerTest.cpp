#include "sound/SoundPlayer.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A folder of the test's own for the sound server's socket, the client's settings and its home,
// and a client that may not start a server of its own.
class SoundPlayerWithAServerOfItsOwn : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp");
        pattern += "/sound-player-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        std::ofstream(folder_ + "/client.conf") << "autospawn = no\n";
        setenv("PULSE_CLIENTCONFIG", (folder_ + "/client.conf").c_str(), 1);
        setenv("PULSE_SERVER", ("unix:" + socketPath()).c_str(), 1);
        setenv("HOME", folder_.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
        unsetenv("PULSE_COOKIE");
    }

    void TearDown() override {
        unsetenv("PULSE_SERVER");
        unsetenv("PULSE_CLIENTCONFIG");
        unsetenv("PULSE_COOKIE");
        if (listening_ >= 0) {
            close(listening_);
        }
        std::filesystem::remove_all(folder_);
    }

    std::string socketPath() const { return folder_ + "/server"; }

    // A server that takes connections into its queue and never says a word.
    void listenSilently() {
        listening_ = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(listening_, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath().c_str(), sizeof(address.sun_path) - 1);
        ASSERT_EQ(bind(listening_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)),
                  0);
        ASSERT_EQ(listen(listening_, 16), 0);
    }

    // Whether a client knocked within the deadline.
    bool connectionWaits(milliseconds deadline) const {
        pollfd knock{listening_, POLLIN, 0};
        return poll(&knock, 1, int(deadline.count())) == 1;
    }

    std::string folder_;
    int listening_ = -1;
};

sound::SoundSynthesis aCurve() {
    return sound::SoundSynthesis(std::vector<picture::CurvePoint>(1800, {0, 1}),
                                 sound::FramesPerCurveSample);
}

bool waitUntilIdle(const sound::SoundPlayer& player, milliseconds deadline) {
    const auto end = Clock::now() + deadline;
    while (player.playing()) {
        if (Clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(milliseconds(1));
    }
    return true;
}

} // namespace

// Whatever holds the player's thread (a server that never answers, a cookie that never comes
// out of its FIFO), the player goes within 100 ms, as the window closing needs.
TEST_F(SoundPlayerWithAServerOfItsOwn, GoesAtOnceWhileTheServerHoldsItsThread) {
    enum class Cookie { Usual, Fifo };
    for (const Cookie cookie : {Cookie::Usual, Cookie::Fifo}) {
        SCOPED_TRACE(cookie == Cookie::Fifo ? "a cookie that is a FIFO" : "a silent server");
        if (listening_ < 0) {
            listenSilently();
        }
        if (cookie == Cookie::Fifo) {
            const std::string fifo = folder_ + "/cookie";
            ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
            setenv("PULSE_COOKIE", fifo.c_str(), 1);
        }
        auto player = std::make_unique<sound::SoundPlayer>("test", [](const std::string&) {});
        player->play(aCurve());
        ASSERT_TRUE(connectionWaits(milliseconds(10000))) << "the player never knocked";
        // Taken, and never answered.
        const int accepted = accept(listening_, nullptr, nullptr);
        ASSERT_GE(accepted, 0);
        const auto start = Clock::now();
        player.reset();
        const auto took = Clock::now() - start;
        EXPECT_LE(took, milliseconds(100))
            << std::chrono::duration_cast<milliseconds>(took).count() << " ms";
        close(accepted);
    }
}

// After a failed connection, sounds asked for within two seconds fail at once with the same reason
// rather than knocking again; the first one after that connects afresh.
TEST_F(SoundPlayerWithAServerOfItsOwn, TriesTheServerAgainAtMostEveryTwoSeconds) {
    listenSilently();
    std::vector<Clock::time_point> knocks;
    std::mutex knocksMutex;
    std::atomic<bool> done = false;
    // A server that hangs up on every client at once.
    std::thread server([&] {
        while (!done) {
            if (connectionWaits(milliseconds(20))) {
                const int accepted = accept(listening_, nullptr, nullptr);
                const std::lock_guard lock(knocksMutex);
                knocks.push_back(Clock::now());
                close(accepted);
            }
        }
    });
    std::vector<std::string> reasons;
    std::mutex reasonsMutex;
    sound::SoundPlayer player("test", [&](const std::string& reason) {
        const std::lock_guard lock(reasonsMutex);
        reasons.push_back(reason);
    });
    const auto end = Clock::now() + milliseconds(15000);
    int tones = 0;
    for (;;) {
        {
            const std::lock_guard lock(knocksMutex);
            if (knocks.size() >= 2 || Clock::now() > end) {
                break;
            }
        }
        player.play(sound::SoundSynthesis({{0, 1}}, 2880));
        ++tones;
        ASSERT_TRUE(waitUntilIdle(player, milliseconds(10000)));
        std::this_thread::sleep_for(milliseconds(5));
    }
    done = true;
    server.join();
    ASSERT_EQ(knocks.size(), 2U) << "in 15 s";
    // Two seconds by the clock, whatever the player's constant says.
    EXPECT_GE(knocks[1] - knocks[0], milliseconds(2000));
    EXPECT_GT(tones, 10);
    const std::lock_guard lock(reasonsMutex);
    ASSERT_EQ(reasons.size(), std::size_t(tones));
    for (const std::string& reason : reasons) {
        EXPECT_EQ(reason, reasons.front());
    }
}

// A connection made ahead of the first sound tells nobody when it fails, and keeps no failure: the
// first sound knocks again, as it would have without it, and says why once.
TEST_F(SoundPlayerWithAServerOfItsOwn, ConnectsAheadQuietlyAndTheFirstSoundTriesAgain) {
    listenSilently();
    // Hangs up on the next client at once; whether one came.
    const auto hangUpOnNext = [this] {
        if (!connectionWaits(milliseconds(10000))) {
            return false;
        }
        close(accept(listening_, nullptr, nullptr));
        return true;
    };
    std::vector<std::string> reasons;
    std::mutex reasonsMutex;
    sound::SoundPlayer player("test", [&](const std::string& reason) {
        const std::lock_guard lock(reasonsMutex);
        reasons.push_back(reason);
    });
    player.prepare();
    ASSERT_TRUE(hangUpOnNext()) << "no connection ahead within 10 s";
    std::thread server([&] { EXPECT_TRUE(hangUpOnNext()) << "the first sound never knocked"; });
    player.play(aCurve());
    server.join();
    ASSERT_TRUE(waitUntilIdle(player, milliseconds(10000)));
    const std::lock_guard lock(reasonsMutex);
    EXPECT_EQ(reasons.size(), 1U);
}

// libpulse sizes its shared memory, a file of 64 MiB, past a file-size limit as small as a
// user may set (ulimit -f): the program goes on, and the player still reaches the server.
TEST_F(SoundPlayerWithAServerOfItsOwn, ReachesTheServerUnderAFileSizeLimitBelowItsSharedMemory) {
    listenSilently();
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit lowered{1 << 20, limit.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
    bool knocked = false;
    {
        sound::SoundPlayer player("test", [](const std::string&) {});
        player.prepare();
        knocked = connectionWaits(milliseconds(10000));
    }
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    EXPECT_TRUE(knocked) << "no connection within 10 s";
}
