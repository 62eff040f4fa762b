#pragma once

#include <functional>
#include <string>

namespace files {

// Called with the path once the new file is complete on disk and just before it is put in place:
// a seam for tests, to put something in its way at exactly that moment. The program passes none.
using BeforeCommit = std::function<void(const std::string& path)>;

} // namespace files
