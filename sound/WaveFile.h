#pragma once

#include "sound/CurveSound.h"

#include <string>
#include <string_view>

namespace sound {

// True where the file name, in its last part, ends in .wav in any case.
bool isWaveFileName(std::string_view path);

// The sound as the bytes of a WAV file: 48 000 Hz, 16-bit PCM, two channels. Raises the file
// error with the library's reason where the sound cannot be encoded.
std::string waveBytes(const StereoSound& sound);

} // namespace sound
