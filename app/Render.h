#pragma once

#include "platform/picture/PictureFile.h"

#include <string>

// Writes the picture of one click to file in the format given, without a window or a display.
// Returns the exit status: 0 once the whole picture is written, else 1 with the reason on
// standard error.
int renderToFile(const std::string& file, platform::PictureFormat format);

// Writes the sound of one click's curve to file as WAV, without a window or a display. A plot that
// stops with an error gives the sound of the samples drawn before it, and the error's status.
int renderSoundToFile(const std::string& file);
