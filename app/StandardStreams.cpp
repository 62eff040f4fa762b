#include "app/StandardStreams.h"

#include <unistd.h>

#include <cerrno>

namespace {

bool writeAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        text.remove_prefix(std::size_t(written));
    }
    return true;
}

} // namespace

bool writeToStandardOutput(std::string_view text) {
    return writeAll(STDOUT_FILENO, text);
}

void writeToStandardError(std::string_view text) {
    writeAll(STDERR_FILENO, text);
}
