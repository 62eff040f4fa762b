#include "sound/SoundPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <string>
#include <vector>

// The player's thread is where a request from the window enters: memory running out while the
// sound is made is told as the sound's problem, and the player goes on serving, rather than the
// exception ending the program.
TEST(SoundPlayerOutOfMemory, IsToldAsTheSoundsProblemAndThePlayerGoesOn) {
    std::mutex mutex;
    std::condition_variable told;
    std::vector<std::string> reasons;
    platform::SoundPlayer player("plotgraph test", [&](const std::string& reason) {
        const std::lock_guard lock(mutex);
        reasons.push_back(reason);
        told.notify_all();
    });
    const auto madeWithoutMemory = []() -> platform::StereoSound { throw std::bad_alloc(); };
    for (std::size_t request = 1; request <= 2; ++request) {
        player.play(madeWithoutMemory);
        std::unique_lock lock(mutex);
        ASSERT_TRUE(told.wait_for(lock, std::chrono::seconds(10),
                                  [&] { return reasons.size() == request; }))
            << "request " << request << " was not told";
    }
    EXPECT_EQ(reasons, std::vector<std::string>({"Out of memory", "Out of memory"}));
}
