#include "app/StandardDescriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace app {

namespace {

// Opens /dev/null as the descriptor when it is closed; false when it cannot.
bool holdOpen(int descriptor, bool& missing) {
    missing = fcntl(descriptor, F_GETFD) == -1 && errno == EBADF;
    if (!missing) {
        return true;
    }
    // The lowest free number: this one, as those below it are open by now.
    return open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY) == descriptor;
}

} // namespace

std::optional<MissingDescriptors> openMissingStandardDescriptors() {
    MissingDescriptors missing;
    if (!holdOpen(STDIN_FILENO, missing.input) || !holdOpen(STDOUT_FILENO, missing.output) ||
        !holdOpen(STDERR_FILENO, missing.error)) {
        return std::nullopt;
    }
    return missing;
}

} // namespace app
