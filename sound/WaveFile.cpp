#include "sound/WaveFile.h"

#include "files/ModuleLoader.h"
#include "platform/MessagePattern.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"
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
// WAV: a picture never maps them. A failed load is this WAV's error; the next WAV tries again.
std::string waveBytes(const StereoSound& sound) {
    std::string problem;
    const auto encode = reinterpret_cast<decltype(&plotgraphEncodeWave)>(
        files::moduleEntry(PLOTGRAPH_WAVE_MODULE, "plotgraphEncodeWave", problem));
    if (encode == nullptr) {
        raiseEncodingError(problem);
    }
    std::string bytes;
    encode(sound, bytes);
    return bytes;
}

} // namespace sound
