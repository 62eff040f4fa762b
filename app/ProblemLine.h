#pragma once

#include <string>
#include <string_view>

namespace app {

// The line a problem reaches the user in, on standard error: the program's name, the problem with
// any control character escaped, and a line break. Every message of the program starts this way,
// so that a script can tell whose it is, and is exactly one line.
std::string problemLine(std::string_view problem);

// Writes the problem's line to standard error.
void reportProblem(std::string_view problem);

} // namespace app
