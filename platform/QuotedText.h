#pragma once

#include <string>
#include <string_view>

namespace platform {

// Text as a message quotes it: whole, unless it is longer than any path the system accepts, when
// only its start and its end are kept, so that the message stays one line a person can read.
std::string abridged(std::string_view text);

// The text abridged and in single quotes, as every message names a file or an argument. Text that
// holds a control character, a byte that is not UTF-8 or a single quote is written as the shell
// writes it, $'...' with those escaped (\e, \n, \x9b, \'), as ls quotes names: no name can move
// the cursor, set a terminal's title or split a message in two lines.
std::string quoted(std::string_view text);

// The text with its control characters and the bytes that are not UTF-8 escaped as in quoted(),
// but not quoted: for text from elsewhere (a library's reason) that goes into a message.
std::string printable(std::string_view text);

} // namespace platform
