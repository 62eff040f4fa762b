#pragma once

#include "sound/CurveSound.h"

#include <string>

namespace web {

// The sound as the bytes of the WAV file the program writes: 48 000 Hz, 16-bit PCM, two
// channels, the 44-byte canonical header then the frames. A web page cannot load the encoder's
// module, and this one format needs no codec: the page's tests hold it to the program's file.
std::string waveFileBytes(const sound::StereoSound& sound);

} // namespace web
