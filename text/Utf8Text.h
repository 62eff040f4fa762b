#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// Whether the bytes are UTF-8 text as RFC 3629 defines it: every character in its shortest form,
// none a UTF-16 surrogate, none past U+10FFFF, and none cut short.
bool isUtf8Text(std::string_view bytes);

// The length in bytes of the UTF-8 character the bytes begin with, or 0 when they begin with none.
std::size_t utf8CharacterLength(std::string_view bytes);

} // namespace platform
