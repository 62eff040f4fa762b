#pragma once

#include "picture/PictureFormat.h"

#include <functional>
#include <string>

namespace app {

// Writes the picture of one click to file in the format given, without a window or a display.
// Returns the exit status: 0 once the whole picture is written, else 1 with the reason on
// standard error.
int renderToFile(const std::string& file, picture::PictureFormat format);

// Writes the sound of the curve that draw draws to file as WAV, by default one click's, without a
// window or a display. Returns the exit status as renderToFile does; a plot that stops with an
// error writes nothing and gives its error and status 1.
int renderSoundToFile(const std::string& file,
                      const std::function<void(platform::DrawingArea&)>& draw = nullptr);

// Writes the samples of the curve that draw draws, by default one click's, to file as CSV (a
// header line "x,y", then one line a sample, each single in its shortest form), without a window
// or a display. Returns the exit status as renderSoundToFile does.
int renderValuesToFile(const std::string& file,
                       const std::function<void(platform::DrawingArea&)>& draw = nullptr);

} // namespace app
