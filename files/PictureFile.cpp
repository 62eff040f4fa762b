/*
 * Resolves the path to a destination, then saves the bytes there, passing the caller's hook along.
 */
#include "files/PictureFile.h"

#include "files/WholeFile.h"
#include "platform/RuntimeError.h"

#include <new>

namespace files {

void writeFileWhole(const std::string& path, std::string_view bytes,
                    const BeforeCommit& beforeCommit) {
    save(destinationOf(path), bytes, path, beforeCommit);
}

} // namespace files
