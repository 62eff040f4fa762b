#include "files/WholeFile.h"

#include "files/FileCommit.h"
#include "files/NewFile.h"
#include "files/TemporaryCleanup.h"

#include <optional>

// The file is written with the system's own calls rather than a toolkit's save file: only they
// can hold the folder open, keep the new file unnamed until it is complete, and put it in place
// without ever replacing anything but a regular file. The steps live beside this file: the path
// and its links (Destination, PathWalk), the new file and its temporary name (NewFile), the
// clean-up on signals (TemporaryCleanup) and putting the file in place (FileCommit).

namespace files {

void save(const Destination& destination, std::string_view bytes, const std::string& path,
          const BeforeCommit& beforeCommit) {
    const TemporaryRemovedOnSignals removedOnSignals;
    const FileSizeLimitAsError fileSizeLimit;
    std::optional<NewFile> file;
    file.emplace(destination, NewFile::Kind::Unnamed, path);
    file->write(bytes);
    if (!file->complete()) {
        // No unnamed file can be linked into this folder: written again under a temporary name.
        file.emplace(destination, NewFile::Kind::Named, path);
        file->write(bytes);
        file->complete();
    }
    if (beforeCommit) {
        beforeCommit(path);
    }
    putInPlace(destination, *file, path);
}

} // namespace files
