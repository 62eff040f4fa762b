#pragma once

#include <string>
#include <string_view>

namespace picture {

// A PDF stream's data deflated by zlib, which lives in the glyph module with FreeType (which maps
// zlib anyway), reached on its first use. Raises the out-of-memory error where zlib runs out, and
// the error naming the module where it cannot be loaded.
std::string compressedStream(std::string_view data);

} // namespace picture

// The glyph module's entry behind compressedStream.
extern "C" void plotgraphCompressStream(std::string_view data, std::string& packed);
