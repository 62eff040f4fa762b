#include "files/WriteErrors.h"

#include "platform/MessagePattern.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "text/QuotedText.h"

#include <cstring>

namespace platform {

const char* notARegularFile() {
    return translated("it exists and is not a regular file");
}

void raiseFileError(const std::string& path, std::string_view reason) {
    throw RuntimeError(ErrorNumber::CannotWriteFile,
                       filledIn(translated("Cannot write %s: %s"), {quoted(path), reason}));
}

void raiseSystemError(const std::string& path, int error) {
    raiseFileError(path, std::strerror(error));
}

} // namespace platform
