#pragma once

#include "picture/PictureFormat.h"

#include <string>

namespace app {

// What the program was asked to do on its command line.
struct Invocation {
    enum class Mode { Window, Help, Version, Calls, Render, RenderSound, RenderValues };
    Mode mode = Mode::Window;
    // The picture, sound or values file of --render, as given, and the format its ending asks for.
    std::string file;
    picture::PictureFormat format = picture::PictureFormat::Png;
    // Set when the command line cannot be followed; it names the problem.
    std::string error;
};

} // namespace app
