#pragma once

#include <string>
#include <string_view>

namespace text {

// Text as a message quotes it: whole, unless it is longer than any path the system accepts, when
// only its start and its end are kept, so that the message stays one line a person can read.
std::string abridged(std::string_view text);

// The text abridged and in single quotes, as every message names a file or an argument. Text that
// holds a control character (C0, DEL or C1), a byte that is not UTF-8, a single quote, or a
// character that shows nothing yet moves what the line shows (bidirectional marks, overrides and
// isolates, zero-width characters, the line and paragraph separators) is written as the shell
// writes it, $'...' with those escaped (\e, \n, \x9b, \', each byte of an invisible character
// as \xHH), as ls quotes names: no name can move the cursor, set a terminal's title, reorder a
// message or split it in two lines, and bash reads the quoted text back as the same bytes.
std::string quoted(std::string_view text);

// The text with its control characters, invisible characters and the bytes that are not UTF-8
// escaped as in quoted(),
// but not quoted: for text from elsewhere (a library's reason) that goes into a message.
std::string printable(std::string_view text);

} // namespace text
