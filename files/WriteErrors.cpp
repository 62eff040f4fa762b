/*
 * Builds the one translated error for a file that cannot be written, from the quoted path and a
 * reason; a system error number is first turned into its text.
 */
#include "files/WriteErrors.h"

#include "platform/MessagePattern.h"
#include "platform/RuntimeError.h"
#include "platform/Translation.h"
#include "text/QuotedText.h"

#include <cstring>

namespace files {

const char* notARegularFile() {
    return platform::translated("it exists and is not a regular file");
}

void raiseFileError(const std::string& path, std::string_view reason) {
    throw platform::RuntimeError(platform::ErrorNumber::CannotWriteFile,
                                 platform::filledIn(platform::translated("Cannot write %s: %s"),
                                                    {text::quoted(path), reason}));
}

// The number comes as an argument because calls made on the way here could overwrite errno.
void raiseSystemError(const std::string& path, int error) {
    raiseFileError(path, std::strerror(error));
}

} // namespace files
