#pragma once

#include "files/BeforeCommit.h"
#include "files/Destination.h"
#include "files/WriteErrors.h"

#include <string>
#include <string_view>

namespace files {

// Writes the bytes to the destination found for path, whole or not at all, as writeFileWhole
// does.
void save(const Destination& destination, std::string_view bytes, const std::string& path,
          const BeforeCommit& beforeCommit = {});

} // namespace files
