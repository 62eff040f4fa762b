#include "files/FileCommit.h"

#include "files/TemporaryCleanup.h"
#include "files/WriteErrors.h"
#include "platform/MessagePattern.h"
#include "platform/Translation.h"
#include "text/QuotedText.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {
namespace {

enum class Placing { Done, NameTaken, NameFree };

#if !defined(RENAME_NOREPLACE)
// A C library without renameat2 (musl on WebAssembly): the call is unsupported, as an old kernel
// answers, and the writer looks before it renames instead.
constexpr unsigned RENAME_NOREPLACE = 1U << 0;
constexpr unsigned RENAME_EXCHANGE = 1U << 1;
int renameat2(int, const char*, int, const char*, unsigned) {
    errno = ENOSYS;
    return -1;
}
#endif

bool renameUnsupported(int error) {
    return error == EINVAL || error == ENOSYS;
}

// Whether something other than a regular file is at the destination's name now.
bool otherThanARegularFileAt(const Destination& destination) {
    struct stat status {};
    return fstatat(destination.folder.get(), destination.name.c_str(), &status,
                   AT_SYMLINK_NOFOLLOW) == 0 &&
           !S_ISREG(status.st_mode);
}

// Without renameat2 the entry is looked at just before it is renamed over: a small window
// remains, where the system leaves no other way.
Placing placeAfterLooking(const Destination& destination, NewFile& file, const std::string& path) {
    const int folder = destination.folder.get();
    if (otherThanARegularFileAt(destination)) {
        raiseFileError(path, notARegularFile());
    }
    if (renameat(folder, file.name().c_str(), folder, destination.name.c_str()) != 0) {
        raiseFolderError(destination, path, errno);
    }
    file.release();
    return Placing::Done;
}

// Puts the file in place only if nothing has taken the name.
Placing placeAsNew(const Destination& destination, NewFile& file, const std::string& path) {
    const int folder = destination.folder.get();
    if (renameat2(folder, file.name().c_str(), folder, destination.name.c_str(),
                  RENAME_NOREPLACE) == 0) {
        file.release();
        return Placing::Done;
    }
    if (errno == EEXIST) {
        return Placing::NameTaken;
    }
    if (renameUnsupported(errno)) {
        return placeAfterLooking(destination, file, path);
    }
    raiseFolderError(destination, path, errno);
}

// What came out of the exchange is not a regular file: it goes back to the name, and the file
// that went there comes out and is removed. Another program may have put something else at the
// name meanwhile: that comes out instead and is left under the temporary name, never removed.
// When the name has gone meanwhile, what came out is renamed back without replacing anything.
// Nothing is allocated before what came out is back, so that running out of memory cannot leave
// it under the temporary name.
[[noreturn]] void putBack(const Destination& destination, NewFile& file, const std::string& path) {
    const int folder = destination.folder.get();
    const char* name = destination.name.c_str();
    const char* temporary = file.name().c_str();
    constexpr int attempts = 10;
    int error = EEXIST;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (renameat2(folder, temporary, folder, name, RENAME_EXCHANGE) == 0) {
            if (file.holdsItsName()) {
                // Removed by the file as it goes.
                raiseFileError(path, notARegularFile());
            }
            const std::string left = text::quoted(pathInFolder(destination, temporary));
            file.release();
            raiseFileError(path,
                           platform::filledIn(
                               platform::translated("%s, and another program changed it "
                                                    "meanwhile: what it put there is left as %s"),
                               {notARegularFile(), left}));
        }
        error = errno;
        if (error != ENOENT) {
            break;
        }
        if (renameat2(folder, temporary, folder, name, RENAME_NOREPLACE) == 0) {
            file.release();
            raiseFileError(path, notARegularFile());
        }
        error = errno;
        if (error != EEXIST) {
            break;
        }
    }
    const std::string left = text::quoted(pathInFolder(destination, temporary));
    file.release();
    raiseFileError(
        path, platform::filledIn(
                  platform::translated("%s, and it could not be put back (%s): it is left as %s"),
                  {notARegularFile(), std::strerror(error), left}));
}

// Swaps the file with what is at the name, then looks at what came out: a regular file is
// removed, anything else is put back and left as it was. It is looked at before too, so that
// what is plainly in the way is refused without being moved at all.
Placing placeReplacing(const Destination& destination, NewFile& file, const std::string& path) {
    const int folder = destination.folder.get();
    const char* name = destination.name.c_str();
    const char* temporary = file.name().c_str();
    if (otherThanARegularFileAt(destination)) {
        raiseFileError(path, notARegularFile());
    }
    if (renameat2(folder, temporary, folder, name, RENAME_EXCHANGE) != 0) {
        if (errno == ENOENT) {
            return Placing::NameFree;
        }
        if (renameUnsupported(errno)) {
            return placeAfterLooking(destination, file, path);
        }
        raiseFolderError(destination, path, errno);
    }
    struct stat status {};
    if (fstatat(folder, temporary, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode)) {
        const int removed = unlinkat(folder, temporary, 0);
        file.release();
        if (removed != 0) {
            raiseSystemError(path, errno);
        }
        return Placing::Done;
    }
    putBack(destination, file, path);
}

} // namespace

// The entry may have come or gone since it was looked at; the other way is tried once then. An
// ending signal waits until the file is in place and its temporary name gone, or until what
// came out under that name is back where it was.
void putInPlace(const Destination& destination, NewFile& file, const std::string& path) {
    const EndingSignalsHeld held;
    const bool existed = destination.existing.has_value();
    Placing placing =
        existed ? placeReplacing(destination, file, path) : placeAsNew(destination, file, path);
    if (placing == Placing::NameFree) {
        placing = placeAsNew(destination, file, path);
    } else if (placing == Placing::NameTaken) {
        placing = placeReplacing(destination, file, path);
    }
    if (placing != Placing::Done) {
        raiseSystemError(path, placing == Placing::NameTaken ? EEXIST : ENOENT);
    }
}

} // namespace files
