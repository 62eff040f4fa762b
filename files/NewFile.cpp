#include "files/NewFile.h"

#include "files/TemporaryCleanup.h"
#include "files/WriteErrors.h"

#include <cerrno>
#include <cstdint>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

namespace files {
namespace {

// Short names of our own, ".plotgraph-" and six letters or digits: they fit in any folder whatever
// the picture's own name, and do not repeat within a run.
std::string temporaryName() {
    static std::uint64_t state = [] {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return std::uint64_t(now.tv_nsec) ^ (std::uint64_t(now.tv_sec) << 20) ^
               (std::uint64_t(getpid()) << 40);
    }();
    // splitmix64: every state is followed by a well-mixed different one.
    state += 0x9E3779B97F4A7C15U;
    std::uint64_t mixed = state;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9U;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBU;
    mixed ^= mixed >> 31;
    constexpr const char* letters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = ".plotgraph-";
    for (int letter = 0; letter < 6; ++letter, mixed /= 62) {
        name += letters[mixed % 62];
    }
    return name;
}

// Tries fresh temporary names while create, given one, finds it taken: create's error for the
// last name tried, 0 when it succeeded. Create keeps the name it succeeds with.
template <typename Create> int tryTemporaryNames(Create create) {
    constexpr int attempts = 100;
    int error = EEXIST;
    for (int attempt = 0; attempt < attempts && error == EEXIST; ++attempt) {
        error = create(temporaryName());
    }
    return error;
}

// The errors of a file system that keeps no owner or no mode, or of a caller that may not give
// the file that owner or group: the new file is the program's own, just made, so they say nothing
// else. FAT through FUSE answers ENOSYS, the kernel's vfat EPERM.
bool cannotBeKept(int error) {
    return error == EPERM || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

bool isSameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

} // namespace

NewFile::NewFile(const Destination& destination, Kind kind, const std::string& path)
    : destination_(destination), folder_(destination.folder.get()), path_(path) {
    if (kind == Kind::Unnamed) {
        const int descriptor = openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            raiseFolderError(destination_, path_, errno);
        }
        file_ = Descriptor(descriptor);
        if (file_.get() >= 0 && fstat(file_.get(), &identity_) != 0) {
            raiseSystemError(path_, errno);
        }
    }
    if (file_.get() < 0) {
        createNamed();
    }
    if (destination.existing) {
        keepOwnerAndMode(*destination.existing);
    }
}

bool NewFile::holdsItsName() const {
    struct stat status {};
    return isNamed() && fstatat(folder_, name_.text.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           isSameFile(status, identity_);
}

void NewFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file_.get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            raiseSystemError(path_, written < 0 ? errno : EIO);
        }
        bytes.remove_prefix(std::size_t(written));
    }
}

bool NewFile::complete() {
    if (fsync(file_.get()) != 0) {
        raiseSystemError(path_, errno);
    }
    if (!isNamed() && !linkUnnamed()) {
        return false;
    }
    if (file_.close() != 0 && errno != EINTR) {
        raiseSystemError(path_, errno);
    }
    return true;
}

void NewFile::createNamed() {
    const int error = tryTemporaryNames([this](const std::string& name) {
        const EndingSignalsHeld held;
        const int descriptor =
            openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            return errno;
        }
        file_ = Descriptor(descriptor);
        if (fstat(descriptor, &identity_) != 0) {
            const int failed = errno;
            unlinkat(folder_, name.c_str(), 0);
            return failed;
        }
        name_.adopt(name);
        return 0;
    });
    if (error != 0) {
        raiseFolderError(destination_, path_, error);
    }
}

// Linking a descriptor by AT_EMPTY_PATH needs a capability on older kernels; its /proc entry
// does not, where /proc is mounted. ENOENT from both: no unnamed file can be linked here.
bool NewFile::linkUnnamed() {
    const int descriptor = file_.get();
    const std::string entry = "/proc/self/fd/" + std::to_string(descriptor);
    const int error = tryTemporaryNames([&](const std::string& name) {
        const EndingSignalsHeld held;
        int error = 0;
        if (linkat(descriptor, "", folder_, name.c_str(), AT_EMPTY_PATH) != 0) {
            error = errno;
            if (error == ENOENT || error == EPERM) {
                error =
                    linkat(AT_FDCWD, entry.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0
                        ? 0
                        : errno;
            }
        }
        if (error == 0) {
            name_.adopt(name);
        }
        return error;
    });
    if (error == ENOENT) {
        return false;
    }
    if (error != 0) {
        raiseFolderError(destination_, path_, error);
    }
    return true;
}

// As install and sed -i do: the owner and group where the caller may set them, else the group
// alone, else neither; the owner first, as a change of owner may clear mode bits. A setuid or
// setgid bit is never carried over: it was given to the older file's contents, not to these.
void NewFile::keepOwnerAndMode(const struct stat& older) {
    const int file = file_.get();
    if (fchown(file, older.st_uid, older.st_gid) != 0 &&
        fchown(file, uid_t(-1), older.st_gid) != 0 && !cannotBeKept(errno)) {
        raiseSystemError(path_, errno);
    }
    const mode_t mode = older.st_mode & 07777 & ~mode_t(S_ISUID | S_ISGID);
    if (fchmod(file, mode) != 0 && !cannotBeKept(errno)) {
        raiseSystemError(path_, errno);
    }
}

// Room for any temporary name from the start: adopting one then allocates nothing, and cannot
// fail once the file has the name.
NewFile::TemporaryName::TemporaryName(const NewFile& inFile) : file(inFile) {
    text.reserve(TemporaryNameRoom);
}

NewFile::TemporaryName::~TemporaryName() {
    if (!text.empty()) {
        const EndingSignalsHeld held;
        if (file.holdsItsName()) {
            unlinkat(file.folder_, text.c_str(), 0);
        }
        forgetTemporary();
    }
}

void NewFile::TemporaryName::adopt(const std::string& name) {
    text = name;
    recordTemporary(file.folder_, text, file.identity_);
}

void NewFile::TemporaryName::release() {
    text.clear();
    forgetTemporary();
}

} // namespace files
