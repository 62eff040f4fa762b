#include "sound/SoundPlayer.h"

#include "files/ModuleLoader.h"

namespace sound {

SoundPlayer::SoundPlayer(std::string streamName, ProblemHandler onProblem)
    : streamName_(std::move(streamName)), onProblem_(std::move(onProblem)) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::play(SoundSynthesis sound) {
    if (!output_) {
        std::string problem;
        const auto newOutput = reinterpret_cast<decltype(&plotgraphNewSoundOutput)>(
            files::moduleEntry(PLOTGRAPH_SOUND_MODULE, "plotgraphNewSoundOutput", problem));
        if (newOutput == nullptr) {
            // This sound's problem; the next sound tries again.
            onProblem_(problem);
            return;
        }
        output_.reset(newOutput(streamName_, onProblem_));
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
