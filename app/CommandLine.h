#pragma once

#include "picture/PictureFormat.h"

#include <string>
#include <vector>

// What the program was asked to do on its command line.
struct Invocation {
    enum class Mode { Window, Help, Version, Calls, Render, RenderSound };
    Mode mode = Mode::Window;
    // The picture or sound file of --render, as given, and the format its ending asks for.
    std::string file;
    platform::PictureFormat format = platform::PictureFormat::Png;
    // Set when the command line cannot be followed; it names the problem.
    std::string error;
};

// Reads the arguments (the program's name first) without touching any window or display. A file
// name is bytes, UTF-8 text or not: it is written to as given, and quoted where a message names it.
Invocation parseCommandLine(const std::vector<std::string>& arguments);

// The usage text, options included.
std::string usageText();
