#pragma once

#include "files/Descriptor.h"

#include <optional>
#include <string>

#include <sys/stat.h>

namespace files {

// Where the picture goes: its folder, held open so that every later step happens in that same
// folder even if its path changes meanwhile, and the name in it.
struct Destination {
    Descriptor folder;
    // The folder's path as the picture's path and its links lead to it, for messages.
    std::string folderPath;
    std::string name;
    // The regular file there, whose owner and mode the new file keeps; none when nothing is there.
    std::optional<struct stat> existing;
};

// Follows the path's links to the entry that the picture replaces or creates, and refuses
// anything there but a regular file before a pixel is drawn: a folder, a pipe or a device would
// block the program or be replaced. The link itself stays; its target gets the new file.
Destination destinationOf(const std::string& path);

// Raises the error of a change in the destination's folder, saying what is wrong with the folder
// when the system's reason alone would mislead.
[[noreturn]] void raiseFolderError(const Destination& destination, const std::string& path,
                                   int error);

// The path of an entry of the destination's folder, for messages.
std::string pathInFolder(const Destination& destination, const std::string& name);

} // namespace files
