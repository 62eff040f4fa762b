#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace picture {

// A font file's bytes, as read.
struct FontBytes {
    std::unique_ptr<unsigned char[]> data;
    std::size_t size = 0;
};

// The whole of a font file, read into memory. It is opened without waiting (a named pipe at the
// path would otherwise hold the program in its open), must be a regular file of a font's size,
// and must not change while it is read. Not mapped: a file cut short under a mapping would end
// the program with SIGBUS. The buffer is not cleared before the reading fills it. Raises the error
// naming the file, and the out-of-memory error.
FontBytes readFontFile(const std::string& file);

// Raises the error that the label font cannot be read, with the reason.
[[noreturn]] void raiseUnreadableFont(const std::string& file, const std::string& reason);

} // namespace picture
