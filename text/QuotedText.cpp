#include "text/QuotedText.h"

#include "platform/MessagePattern.h"
#include "platform/Translation.h"
#include "text/Utf8Text.h"

#include <optional>

namespace text {
namespace {

// The code point of a well-formed UTF-8 sequence.
char32_t codePoint(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1) {
        return lead;
    }
    char32_t point = lead & (0x7F >> sequence.size());
    for (std::size_t index = 1; index < sequence.size(); ++index) {
        point = (point << 6) | (static_cast<unsigned char>(sequence[index]) & 0x3F);
    }
    return point;
}

// Characters that show nothing of themselves yet change what a line shows: C1 controls, which
// terminals obey as the ESC sequences they stand for; the marks, embeddings, overrides and
// isolates of bidirectional text, which reorder the characters after them; zero-width
// characters; the line and paragraph separators; and the byte order mark, which is a zero-width
// no-break space inside text. (Not a library's table: the one in ICU would bring a large library
// to a program that otherwise needs none, for these few ranges.)
bool movesTheLine(char32_t point) {
    constexpr struct {
        char32_t first;
        char32_t last;
    } ranges[] = {
        {0x0080, 0x009F}, // C1 controls
        {0x061C, 0x061C}, // Arabic letter mark
        {0x180E, 0x180E}, // Mongolian vowel separator
        {0x200B,
         0x200F}, // zero-width space, non-joiner, joiner, left-to-right and right-to-left marks
        {0x2028, 0x202E}, // line and paragraph separators, embeddings and overrides
        {0x2060, 0x2064}, // word joiner and the invisible operators
        {0x2066, 0x206F}, // isolates and the deprecated format characters
        {0xFEFF, 0xFEFF}, // zero-width no-break space, the byte order mark
        {0xFFF9, 0xFFFB}, // interlinear annotation
    };
    for (const auto& range : ranges) {
        if (point >= range.first && point <= range.last) {
            return true;
        }
    }
    return false;
}

// The length of the character the text begins with, or nothing when it is not text to show as it
// is: no UTF-8, or a character that moves the line, which is escaped byte by byte.
std::optional<std::size_t> utf8SequenceLength(std::string_view text) {
    const std::size_t length = utf8CharacterLength(text);
    if (length == 0 || (length > 1 && movesTheLine(codePoint(text.substr(0, length))))) {
        return std::nullopt;
    }
    return length;
}

bool isControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

bool needsEscaping(std::string_view text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text[0]);
        const auto length = utf8SequenceLength(text);
        if (!length || isControl(byte) || byte == '\'') {
            return true;
        }
        text.remove_prefix(*length);
    }
    return false;
}

std::string hexEscape(unsigned char byte) {
    constexpr const char* digits = "0123456789abcdef";
    return {'\\', 'x', digits[byte >> 4], digits[byte & 0x0F]};
}

std::string escapedCharacter(unsigned char byte) {
    switch (byte) {
    case '\a':
        return "\\a";
    case '\b':
        return "\\b";
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\v':
        return "\\v";
    case '\f':
        return "\\f";
    case '\r':
        return "\\r";
    case 0x1B:
        return "\\e";
    case '\'':
        return "\\'";
    case '\\':
        return "\\\\";
    default:
        return hexEscape(byte);
    }
}

enum class Quotes { Escaped, AsTheyAre };

// Printable text as it is, everything else escaped.
std::string escaped(std::string_view text, Quotes quotes) {
    std::string result;
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text[0]);
        const auto length = utf8SequenceLength(text);
        if (!length) {
            result += hexEscape(byte);
            text.remove_prefix(1);
        } else if (isControl(byte) ||
                   (quotes == Quotes::Escaped && (byte == '\'' || byte == '\\'))) {
            result += escapedCharacter(byte);
            text.remove_prefix(1);
        } else {
            result += text.substr(0, *length);
            text.remove_prefix(*length);
        }
    }
    return result;
}

} // namespace

std::string abridged(std::string_view text) {
    // PATH_MAX on Linux: no longer name can be opened, so no longer text needs to be read whole.
    constexpr std::size_t longestWhole = 4096;
    constexpr std::size_t kept = 100;
    if (text.size() <= longestWhole) {
        return std::string(text);
    }
    return platform::filledIn(platform::translated("%s...[%s characters left out]...%s"),
                              {text.substr(0, kept), std::to_string(text.size() - 2 * kept),
                               text.substr(text.size() - kept)});
}

std::string quoted(std::string_view text) {
    const std::string shortened = abridged(text);
    if (needsEscaping(shortened)) {
        return "$'" + escaped(shortened, Quotes::Escaped) + "'";
    }
    std::string quotedText(1, '\'');
    quotedText += shortened;
    quotedText += '\'';
    return quotedText;
}

} // namespace text

namespace text {

std::string printable(std::string_view text) {
    return escaped(text, Quotes::AsTheyAre);
}

} // namespace text
