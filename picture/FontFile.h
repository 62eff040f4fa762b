#pragma once

#include <string>
#include <vector>

namespace platform {

// The whole of a font file, read into memory. It is opened without waiting (a named pipe at the
// path would otherwise hold the program in its open), must be a regular file of a font's size,
// and must not change while it is read. Not mapped: a file cut short under a mapping would end
// the program with SIGBUS. Raises the error naming the file, and the out-of-memory error.
std::vector<unsigned char> readFontFile(const std::string& file);

// Raises the error that the label font cannot be read, with the reason.
[[noreturn]] void raiseUnreadableFont(const std::string& file, const std::string& reason);

} // namespace platform
