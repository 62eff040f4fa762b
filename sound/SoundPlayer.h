#pragma once

#include "sound/CurveSound.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

// Plays one sound at a time on the desktop's sound server, from a thread of its own, so that the
// caller never waits: a sound is made and played there, and a new request stops the one before.
class SoundPlayer {
  public:
    // Called from the player's thread with the library's reason when the sound server cannot be
    // reached or stops taking the sound.
    using ProblemHandler = std::function<void(const std::string& reason)>;
    // Makes the sound to play, in the player's thread.
    using SoundMaker = std::function<StereoSound()>;

    SoundPlayer(std::string streamName, ProblemHandler onProblem);
    // Stops the sound playing and waits for the thread.
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Stops whatever plays, then makes and plays this sound.
    void play(SoundMaker makeSound);
    // Stops whatever plays.
    void stop();
    // True from a request until its sound has played out, stopped or failed.
    bool playing() const;

  private:
    void serve();
    void perform(const SoundMaker& makeSound, unsigned long request);
    bool cancelled(unsigned long request) const;

    std::string streamName_;
    ProblemHandler onProblem_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    SoundMaker pending_;
    unsigned long requests_ = 0;
    bool busy_ = false;
    bool quitting_ = false;
    std::thread worker_;
};

} // namespace platform
