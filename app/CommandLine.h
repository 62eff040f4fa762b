#pragma once

#include "picture/PictureFormat.h"

#include <string>
#include <vector>

// What the program was asked to do on its command line.
struct Invocation {
    enum class Mode { Window, Help, Version, Calls, Render, RenderSound, RenderValues };
    Mode mode = Mode::Window;
    // The picture, sound or values file of --render, as given, and the format its ending asks for.
    std::string file;
    platform::PictureFormat format = platform::PictureFormat::Png;
    // Set when the command line cannot be followed; it names the problem.
    std::string error;
};

// Reads the arguments (the program's name first) without touching any window or display. An
// argument that is not UTF-8 text is refused before any is read as an option.
Invocation parseCommandLine(const std::vector<std::string>& arguments);

// The usage text, options included.
std::string usageText();
