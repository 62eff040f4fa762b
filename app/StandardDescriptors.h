#pragma once

#include <optional>

namespace app {

// Which of standard input, output and error the program was started without.
struct MissingDescriptors {
    bool input = false;
    bool output = false;
    bool error = false;
};

// Opens each of standard input, output and error that the program was started without on
// /dev/null, so that no file, connection or library the program opens later becomes one of them
// and takes what is meant for another: a message written into the display's connection, a picture
// read from standard input. Nothing when /dev/null cannot be opened, with nowhere left to say so.
std::optional<MissingDescriptors> openMissingStandardDescriptors();

} // namespace app
