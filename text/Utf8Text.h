#pragma once

#include <cstddef>
#include <string_view>

namespace text {

// The length in bytes of the UTF-8 character the bytes begin with, or 0 when they begin with none:
// a character of UTF-8 as RFC 3629 defines it is in its shortest form, no UTF-16 surrogate, not
// past U+10FFFF and not cut short.
std::size_t utf8CharacterLength(std::string_view bytes);

} // namespace text
