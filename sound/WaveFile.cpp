#include "sound/WaveFile.h"

#include "platform/MessagePattern.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "sound/ModuleEntry.h"
#include "sound/WaveEncoding.h"
#include "text/QuotedText.h"

#include <algorithm>

namespace sound {

void raiseEncodingError(const std::string& reason) {
    throw platform::RuntimeError(
        platform::ErrorNumber::CannotWriteFile,
        platform::filledIn(platform::translated("Cannot encode the sound: %s."),
                           {text::printable(reason)}));
}

// The encoder and libsndfile with its codecs live in a module of their own, loaded on the first
// WAV: a picture never maps them.
std::string waveBytes(const StereoSound& sound) {
    struct Encoder {
        std::string problem;
        decltype(&plotgraphEncodeWave) encode = nullptr;
    };
    static const Encoder encoder = [] {
        Encoder loaded;
        loaded.encode = reinterpret_cast<decltype(&plotgraphEncodeWave)>(
            moduleEntry(PLOTGRAPH_WAVE_MODULE, "plotgraphEncodeWave", loaded.problem));
        return loaded;
    }();
    if (encoder.encode == nullptr) {
        raiseEncodingError(encoder.problem);
    }
    std::string bytes;
    encoder.encode(sound, bytes);
    return bytes;
}

} // namespace sound
