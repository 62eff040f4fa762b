// Loaded with LD_PRELOAD in front of the C library: holds plotgraph --render, or a window printing
// to a file, still at the moment its new file has a temporary name, so that a test can send it a
// signal right then.
//
//   PLOTGRAPH_NO_UNNAMED_FILES=1  openat with O_TMPFILE fails with EOPNOTSUPP, as on a file system
//                                 without unnamed files, so that the file is named from the start
//   PLOTGRAPH_PAUSE_AT=write      pause half-way through the first write to the new file
//   PLOTGRAPH_PAUSE_AT=close      pause once the new file is complete and closed: it has its
//                                 temporary name then, also when it was made unnamed
//   PLOTGRAPH_PAUSE_AT=rename     pause as the file is about to be renamed into place
//   PLOTGRAPH_PAUSE_READY=FILE    created once the program is paused, for the test to wait on
//
// A pause ends when the signal the test sends arrives: it runs the program's handler, or, when
// the program holds the signal back at that moment, it is seen pending and the call goes on, for
// the program to meet the signal once it lets it in. It lasts 20 seconds at most.

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// The names the program gives its temporary files.
constexpr const char* temporaryPrefix = ".plotgraph-";

int temporaryDescriptor = -1;
bool paused = false;

bool isSetTo(const char* name, const char* value) {
    const char* setting = std::getenv(name);
    return setting != nullptr && std::strcmp(setting, value) == 0;
}

bool isTemporaryName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    const char* name = slash != nullptr ? slash + 1 : path;
    return std::strncmp(name, temporaryPrefix, std::strlen(temporaryPrefix)) == 0;
}

template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Whether any signal waits, held back by the program.
bool signalPending() {
    sigset_t pending;
    sigpending(&pending);
    for (int number = 1; number < NSIG; ++number) {
        if (sigismember(&pending, number) == 1) {
            return true;
        }
    }
    return false;
}

// Says so through the ready file, then waits for the signal as described above.
void pauseHere(const char* point) {
    if (paused || !isSetTo("PLOTGRAPH_PAUSE_AT", point)) {
        return;
    }
    paused = true;
    if (const char* ready = std::getenv("PLOTGRAPH_PAUSE_READY")) {
        using Open = int (*)(int, const char*, int, ...);
        const int descriptor = next<Open>("openat")(AT_FDCWD, ready, O_WRONLY | O_CREAT, 0644);
        if (descriptor >= 0) {
            using Close = int (*)(int);
            next<Close>("close")(descriptor);
        }
    }
    for (int step = 0; step < 2000 && !signalPending(); ++step) {
        const timespec interval{0, 10'000'000};
        nanosleep(&interval, nullptr);
    }
}

int openWith(const char* symbol, int folder, const char* path, int flags, mode_t mode) {
    if ((flags & O_TMPFILE) == O_TMPFILE && isSetTo("PLOTGRAPH_NO_UNNAMED_FILES", "1")) {
        errno = EOPNOTSUPP;
        return -1;
    }
    using Open = int (*)(int, const char*, int, ...);
    const int descriptor = next<Open>(symbol)(folder, path, flags, mode);
    // The program makes its unnamed file in the folder it holds open, as "." there; the unnamed
    // temporary files of a toolkit in the same process are none of the test's business.
    const bool unnamed = (flags & O_TMPFILE) == O_TMPFILE && std::strcmp(path, ".") == 0;
    if (descriptor >= 0 && (unnamed || ((flags & O_CREAT) != 0 && isTemporaryName(path)))) {
        temporaryDescriptor = descriptor;
    }
    return descriptor;
}

} // namespace

#define EXPORTED extern "C" __attribute__((visibility("default")))

EXPORTED int openat(int folder, const char* path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const mode_t mode =
        (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
    va_end(arguments);
    return openWith("openat", folder, path, flags, mode);
}

EXPORTED int openat64(int folder, const char* path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const mode_t mode =
        (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
    va_end(arguments);
    return openWith("openat64", folder, path, flags, mode);
}

EXPORTED ssize_t write(int descriptor, const void* bytes, size_t count) {
    using Write = ssize_t (*)(int, const void*, size_t);
    static const Write realWrite = next<Write>("write");
    if (descriptor != temporaryDescriptor || paused || !isSetTo("PLOTGRAPH_PAUSE_AT", "write")) {
        return realWrite(descriptor, bytes, count);
    }
    const ssize_t written = realWrite(descriptor, bytes, count / 2);
    pauseHere("write");
    return written;
}

EXPORTED int close(int descriptor) {
    using Close = int (*)(int);
    const int result = next<Close>("close")(descriptor);
    // Libraries close -1 too, where nothing was opened.
    if (descriptor >= 0 && descriptor == temporaryDescriptor) {
        temporaryDescriptor = -1;
        pauseHere("close");
    }
    return result;
}

EXPORTED int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                       unsigned int flags) {
    pauseHere("rename");
    using Rename = int (*)(int, const char*, int, const char*, unsigned int);
    return next<Rename>("renameat2")(fromFolder, from, toFolder, to, flags);
}

EXPORTED int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    pauseHere("rename");
    using Rename = int (*)(int, const char*, int, const char*);
    return next<Rename>("renameat")(fromFolder, from, toFolder, to);
}
