#pragma once

#include "sound/CurveSound.h"

#include <string>

namespace sound {

// Raises the file error for a sound that cannot be encoded, with the reason.
[[noreturn]] void raiseEncodingError(const std::string& reason);

} // namespace sound

// The module's entry: the sound as the bytes of a WAV file. Raises the encoding error with the
// library's reason where it cannot be encoded.
extern "C" void plotgraphEncodeWave(const sound::StereoSound& sound, std::string& bytes);
