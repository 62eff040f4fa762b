#pragma once

#include "files/Destination.h"
#include "files/NewFile.h"

#include <string>

namespace files {

// Puts the complete file in the destination's place in one step: a new name by a rename that
// replaces nothing, an existing regular file by an atomic exchange. Anything else that is found
// there is left as it is and refused.
void putInPlace(const Destination& destination, NewFile& file, const std::string& path);

} // namespace files
