#pragma once

#include "app/Invocation.h"

#include <string>
#include <vector>

namespace app {

// Reads the arguments (the program's name first) without touching any window or display. A file
// name is bytes, UTF-8 text or not: it is written to as given, and quoted where a message names it.
Invocation parseCommandLine(const std::vector<std::string>& arguments);

// The usage text, options included.
std::string usageText();

} // namespace app
