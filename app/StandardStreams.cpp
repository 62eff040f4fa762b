/*
 * Sends text straight to the standard descriptors through one shared loop; a process-wide flag
 * blocks standard output but not standard error.
 */
#include "app/StandardStreams.h"

#include <unistd.h>

#include <cerrno>

namespace app {

namespace {

bool outputRefused = false;

bool writeAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        // write() may take only part: if 4 of 10 bytes go out, the next round sends the other 6.
        text.remove_prefix(std::size_t(written));
    }
    return true;
}

} // namespace

bool writeToStandardOutput(std::string_view text) {
    return !outputRefused && writeAll(STDOUT_FILENO, text);
}

void refuseStandardOutput() {
    outputRefused = true;
}

bool standardOutputRefused() {
    return outputRefused;
}

void writeToStandardError(std::string_view text) {
    writeAll(STDERR_FILENO, text);
}

} // namespace app
