#pragma once

#include "sound/CurveSound.h"

#include <string>

namespace sound {

// The sound as the bytes of a WAV file: 48 000 Hz, 16-bit PCM, two channels. Raises the file
// error with the library's reason where the sound cannot be encoded.
std::string waveBytes(const StereoSound& sound);

} // namespace sound
