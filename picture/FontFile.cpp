#include "picture/FontFile.h"

#include "files/Descriptor.h"
#include "platform/MessagePattern.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "text/QuotedText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace picture {
namespace {

// Far more than any font of the labels' characters: DejaVu Sans is under a megabyte.
constexpr off_t largestFontFile = 16 * 1024 * 1024;

// The font's error for a failed system call; memory running out is the out-of-memory error.
[[noreturn]] void raiseUnreadableFontFromSystem(const std::string& file, int error) {
    if (error == ENOMEM) {
        platform::raiseOutOfMemory();
    }
    raiseUnreadableFont(file, std::strerror(error));
}

// Reads up to size bytes; fewer only at the end of the file.
std::size_t readUpTo(const std::string& file, int descriptor, unsigned char* into,
                     std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = read(descriptor, into + done, size - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            raiseUnreadableFontFromSystem(file, errno);
        }
        if (count == 0) {
            break;
        }
        done += std::size_t(count);
    }
    return done;
}

// Bytes left uninitialised; std::make_unique_for_overwrite where the C++ library has it.
std::unique_ptr<unsigned char[]> uninitialisedBytes(std::size_t size) {
#if defined(__cpp_lib_smart_ptr_for_overwrite)
    return std::make_unique_for_overwrite<unsigned char[]>(size);
#else
    return std::unique_ptr<unsigned char[]>(new unsigned char[size]);
#endif
}

} // namespace

void raiseUnreadableFont(const std::string& file, const std::string& reason) {
    throw platform::RuntimeError(
        platform::ErrorNumber::CannotReadFile,
        platform::filledIn(platform::translated("Cannot read the label font %s: %s"),
                           {text::quoted(file), reason}));
}

FontBytes readFontFile(const std::string& file) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        raiseUnreadableFontFromSystem(file, errno);
    }
    const files::Descriptor font(descriptor);
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        raiseUnreadableFontFromSystem(file, errno);
    }
    if (!S_ISREG(status.st_mode)) {
        raiseUnreadableFont(file, platform::translated("it is not a regular file"));
    }
    if (status.st_size > largestFontFile) {
        raiseUnreadableFont(file, platform::translated("it is too large to be the labels' font"));
    }
    // Left uninitialised, as the reading fills all of it or fails: clearing the 760 KB of the
    // labels' font first cost a render 0.76 M of its 11 M instructions and wrote every page twice.
    FontBytes bytes{uninitialisedBytes(std::size_t(status.st_size)), std::size_t(status.st_size)};
    unsigned char past = 0;
    if (readUpTo(file, descriptor, bytes.data.get(), bytes.size) != bytes.size ||
        readUpTo(file, descriptor, &past, 1) != 0) {
        raiseUnreadableFont(file, platform::translated("it changed while it was read"));
    }
    return bytes;
}

} // namespace picture
