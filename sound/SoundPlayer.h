#pragma once

#include "sound/SoundOutput.h"

#include <future>
#include <memory>
#include <string>

namespace sound {

// Plays one sound at a time on the desktop's sound server, from a thread of its own, so that the
// caller never waits: the sound is made there block by block as it plays, and a new request stops
// the one before. The connection to the server is made on the first sound, or ahead of it, and
// kept for the next. The player and libpulse live in the sound module, loaded on the first sound
// or ahead of it.
class SoundPlayer {
  public:
    using ProblemHandler = SoundOutput::ProblemHandler;

    SoundPlayer(std::string streamName, ProblemHandler onProblem);
    // Stops the sound playing and ends at once: a thread still held by the sound server is left
    // to end with the process, never waited for.
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Stops whatever plays, then plays this sound; where the sound module cannot be loaded, the
    // problem handler hears the loader's line at once, and the next sound tries again. Raises
    // the out-of-memory error, playing nothing, where the system gives no thread to play it in.
    void play(SoundSynthesis sound);
    // Opens the sound module and connects to a server already running, in the background, so that
    // the first sound starts as soon as a later one; the caller never waits for either. Where the
    // module cannot be loaded, the first sound says so.
    void prepare();
    // True once the sound module is open, or prepare() has ended without it.
    bool prepared() const;
    // Stops whatever plays.
    void stop();
    // True from a request until its sound has played out, stopped or failed.
    bool playing() const;

    // Longest wait for the server to take a connection, a stream or a block of sound.
    static constexpr int serverDeadlineMilliseconds = 5000;
    // After a connection failed, a sound asked for sooner than this fails again at once with the
    // same reason, rather than each step of a trace knocking on a server that is not there.
    static constexpr int reconnectMilliseconds = 2000;

  private:
    // The module's player, or why it cannot be had.
    struct LoadedOutput {
        std::unique_ptr<SoundOutput> output;
        std::string problem;
    };
    LoadedOutput loadedOutput() const;

    std::string streamName_;
    ProblemHandler onProblem_;
    std::unique_ptr<SoundOutput> output_;
    // The module being loaded by prepare(), until the first call that needs it.
    std::future<LoadedOutput> preparing_;
};

} // namespace sound
