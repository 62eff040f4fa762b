#include "platform/QuotedText.h"

#include "platform/MessagePattern.h"
#include "platform/Translation.h"
#include "platform/Utf8Text.h"

#include <optional>

namespace platform {
namespace {

// The length of the character the text begins with, or nothing when it is not text. C1 controls
// (U+0080 to U+009F) count as no text: terminals act on them as on the ESC sequences they stand
// for.
std::optional<std::size_t> utf8SequenceLength(std::string_view text) {
    const std::size_t length = utf8CharacterLength(text);
    const auto lead = static_cast<unsigned char>(text[0]);
    const auto second = length == 2 ? static_cast<unsigned char>(text[1]) : 0;
    if (length == 0 || (lead == 0xC2 && second >= 0x80 && second <= 0x9F)) {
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
    return filledIn(translated("%s...[%s characters left out]...%s"),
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

} // namespace platform

namespace platform {

std::string printable(std::string_view text) {
    return escaped(text, Quotes::AsTheyAre);
}

} // namespace platform
