#pragma once

#include <string>
#include <string_view>

namespace files {

// The reason a file that is not a regular one is refused; a function, as the language of the
// message is known only once the program runs.
const char* notARegularFile();

// Raises the error "Cannot write PATH: REASON".
[[noreturn]] void raiseFileError(const std::string& path, std::string_view reason);

// Raises the error of a failed system call on the way to path, in the system's words.
[[noreturn]] void raiseSystemError(const std::string& path, int error);

} // namespace files
