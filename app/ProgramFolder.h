#pragma once

#include <optional>
#include <string>

namespace app {

// The folder of the running program's file, every link resolved: the message catalogues are found
// from there. Nothing, with the system's reason in problem, when
// the system does not say where the program is.
std::optional<std::string> programFolder(std::string& problem);

} // namespace app
