#pragma once

#include "files/BeforeCommit.h"

#include <string>
#include <string_view>

namespace files {

// Writes the bytes to path whole or not at all: they go to a new file in path's folder, which
// appears or replaces an existing regular file only once it is complete on disk; anything else
// in the way is left as it is. Raises the file error; std::bad_alloc passes when memory runs out,
// with nothing left.
void writeFileWhole(const std::string& path, std::string_view bytes,
                    const BeforeCommit& beforeCommit = {});

} // namespace files
