// Part of the same library as FailingAllocations.cpp: makes the system calls that put a file on
// disk fail, as a full disk, a broken device or a file system that lacks a feature makes them
// fail, so that a test can see what the program does then.
//
//   PLOTGRAPH_FAIL_CALL=NAME:ERROR[,NAME:ERROR...]  every call NAME fails with errno ERROR, each
//                                one of the names below; NAME O_TMPFILE stands for the opening of
//                                unnamed files, as on a file system that has none
//
// The real calls are made as system calls: looking the C library's up would allocate, and count
// among the allocations that the other half of the library makes fail.

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

struct KnownError {
    const char* name;
    int number;
};

constexpr KnownError knownErrors[] = {
    {"EIO", EIO},       {"ENOSPC", ENOSPC}, {"ENOSYS", ENOSYS},         {"EPERM", EPERM},
    {"EINVAL", EINVAL}, {"ENOENT", ENOENT}, {"EOPNOTSUPP", EOPNOTSUPP}, {"EDQUOT", EDQUOT}};

int errorNamed(const char* name, std::size_t length) {
    for (const auto& known : knownErrors) {
        if (std::strlen(known.name) == length && std::strncmp(name, known.name, length) == 0) {
            return known.number;
        }
    }
    return 0;
}

// The error the call of that name is to fail with, or 0 to make it.
int failureOf(const char* call) {
    const std::size_t length = std::strlen(call);
    for (const char* entry = std::getenv("PLOTGRAPH_FAIL_CALL");
         entry != nullptr && *entry != '\0';) {
        const char* end = std::strchr(entry, ',');
        const std::size_t entryLength =
            end != nullptr ? std::size_t(end - entry) : std::strlen(entry);
        if (entryLength > length && std::strncmp(entry, call, length) == 0 &&
            entry[length] == ':') {
            return errorNamed(entry + length + 1, entryLength - length - 1);
        }
        entry = end != nullptr ? end + 1 : nullptr;
    }
    return 0;
}

// Fails with the chosen error, or makes the call.
template <typename... Arguments>
long callOrFail(const char* call, long number, Arguments... arguments) {
    if (const int error = failureOf(call)) {
        errno = error;
        return -1;
    }
    return syscall(number, arguments...);
}

int openWith(int folder, const char* path, int flags, mode_t mode) {
    const char* call = (flags & O_TMPFILE) == O_TMPFILE ? "O_TMPFILE" : "openat";
    return int(callOrFail(call, SYS_openat, folder, path, flags, mode));
}

mode_t modeOf(int flags, std::va_list arguments) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t)
                                                                      : 0;
}

} // namespace

#define EXPORTED extern "C" __attribute__((visibility("default")))

EXPORTED int fsync(int descriptor) {
    return int(callOrFail("fsync", SYS_fsync, descriptor));
}

EXPORTED int fchmod(int descriptor, mode_t mode) {
    return int(callOrFail("fchmod", SYS_fchmod, descriptor, mode));
}

EXPORTED int fchown(int descriptor, uid_t owner, gid_t group) {
    return int(callOrFail("fchown", SYS_fchown, descriptor, owner, group));
}

EXPORTED int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    return int(callOrFail("linkat", SYS_linkat, fromFolder, from, toFolder, to, flags));
}

EXPORTED int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                       unsigned int flags) {
    return int(callOrFail("renameat2", SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

EXPORTED int openat(int folder, const char* path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openWith(folder, path, flags, mode);
}

EXPORTED int openat64(int folder, const char* path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openWith(folder, path, flags, mode);
}
