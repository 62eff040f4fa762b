#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace files {

// The kinds of file the program writes.
enum class FileFormat { Png, Svg, Pdf, Wav, Csv };

// A kind of file and the ending of a name that asks for it: the one table the command line, the
// window's Save As and their messages read.
struct FileFormatEnding {
    FileFormat format;
    // Without the dot, in lower case; any case asks for the format.
    const char* ending;
    // The Save As dialog's name filter, in English, translatable; none for a kind of file the
    // window does not save.
    const char* saveAsFilter;
};

// Every kind of file the program writes, in the order messages list them.
std::span<const FileFormatEnding> fileFormats();

// The kind of file a name asks for by the ending of its last part, in any case, or nothing.
const FileFormatEnding* fileFormatFor(std::string_view path);

// The endings of the kinds chosen as a message lists them, translated: ".png, .svg or .pdf".
std::string listedEndings(const std::function<bool(const FileFormatEnding&)>& chosen);

} // namespace files
