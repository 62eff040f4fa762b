#pragma once

#include "platform/picture/PictureFile.h"

#include <string>

// Writes the picture of one click to file in the format given, without a window or a display.
// Returns the exit status: 0 once the whole picture is written, else 1 with the reason on
// standard error.
int renderToFile(const std::string& file, platform::PictureFormat format);
