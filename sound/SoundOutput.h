#pragma once

#include "sound/CurveSound.h"

#include <functional>
#include <string>

namespace sound {

// Where the sounds are played: a server's player, made by the sound module.
class SoundOutput {
  public:
    // Called from the player's thread with the reason when the sound server cannot be reached
    // or stops taking the sound; never once the output is destroyed.
    using ProblemHandler = std::function<void(const std::string& reason)>;

    virtual ~SoundOutput() = default;
    // Stops whatever plays, then plays this sound; raises the out-of-memory error, playing
    // nothing, where the system gives no thread to play it in.
    virtual void play(SoundSynthesis sound) = 0;
    // Stops whatever plays.
    virtual void stop() = 0;
    // Connects to a server already running, in the background, so that the first sound finds the
    // connection made as a later one does; starts no server and tells of no problem, as nobody
    // asked for a sound yet.
    virtual void connectAhead() = 0;
    // True from a request until its sound has played out, stopped or failed.
    virtual bool playing() const = 0;
};

} // namespace sound

// The sound module's entry: a player on the desktop's sound server, its streams named so.
extern "C" sound::SoundOutput*
plotgraphNewSoundOutput(const std::string& streamName,
                        sound::SoundOutput::ProblemHandler onProblem);
