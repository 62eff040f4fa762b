#include "sound/SoundPlayer.h"

#include "files/ModuleLoader.h"

#include <chrono>
#include <exception>
#include <system_error>

namespace sound {

SoundPlayer::SoundPlayer(std::string streamName, ProblemHandler onProblem)
    : streamName_(std::move(streamName)), onProblem_(std::move(onProblem)) {}

// Waits for a preparation still loading the module: a thread may not be left running over this.
SoundPlayer::~SoundPlayer() = default;

SoundPlayer::LoadedOutput SoundPlayer::loadedOutput() const {
    LoadedOutput loaded;
    const auto newOutput = reinterpret_cast<decltype(&plotgraphNewSoundOutput)>(
        files::moduleEntry(PLOTGRAPH_SOUND_MODULE, "plotgraphNewSoundOutput", loaded.problem));
    if (newOutput != nullptr) {
        loaded.output.reset(newOutput(streamName_, onProblem_));
    }
    return loaded;
}

void SoundPlayer::prepare() {
    if (output_ || preparing_.valid()) {
        return;
    }
    // Opening the module with libpulse and its libraries takes a few milliseconds, which the
    // window's thread does not wait for. Where no thread can be had (memory or threads running
    // short), the first sound opens it as it would have.
    try {
        preparing_ = std::async(std::launch::async, [this] {
            LoadedOutput loaded = loadedOutput();
            try {
                if (loaded.output) {
                    loaded.output->connectAhead();
                }
            } catch (const std::exception&) {
                // No player's thread for now: the first sound starts it.
            }
            return loaded;
        });
    } catch (const std::system_error&) {
    }
}

bool SoundPlayer::prepared() const {
    return output_ != nullptr ||
           (preparing_.valid() &&
            preparing_.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
}

void SoundPlayer::play(SoundSynthesis sound) {
    if (!output_) {
        LoadedOutput loaded = preparing_.valid() ? preparing_.get() : loadedOutput();
        if (!loaded.output) {
            // This sound's problem; the next sound tries again.
            onProblem_(loaded.problem);
            return;
        }
        output_ = std::move(loaded.output);
    }
    output_->play(std::move(sound));
}

void SoundPlayer::stop() {
    if (output_) {
        output_->stop();
    }
}

bool SoundPlayer::playing() const {
    return output_ && output_->playing();
}

} // namespace sound
