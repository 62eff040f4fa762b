#include "text/Utf8Text.h"

#include <cstdint>

// Written here rather than taken from the C library: mbrtowc reads the locale's encoding, which
// need not be UTF-8 where the program runs, and a file name must be judged the same everywhere.

namespace text {
namespace {

// The length of a character by its first byte, and the range its second byte must lie in; the
// narrowed ranges are what keep out overlong forms, surrogates and code points past U+10FFFF.
struct LeadByte {
    int length;
    std::uint8_t secondLow = 0x80;
    std::uint8_t secondHigh = 0xBF;
};

LeadByte leadByte(std::uint8_t byte) {
    if (byte < 0x80) {
        return {1};
    }
    if (byte >= 0xC2 && byte <= 0xDF) {
        return {2};
    }
    if (byte == 0xE0) {
        return {3, 0xA0, 0xBF};
    }
    if (byte == 0xED) {
        return {3, 0x80, 0x9F};
    }
    if (byte >= 0xE1 && byte <= 0xEF) {
        return {3};
    }
    if (byte == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    if (byte >= 0xF1 && byte <= 0xF3) {
        return {4};
    }
    if (byte == 0xF4) {
        return {4, 0x80, 0x8F};
    }
    // A continuation byte, the overlong leads C0 and C1, and F5 to FF begin no character.
    return {0};
}

bool isContinuation(std::uint8_t byte, std::uint8_t low = 0x80, std::uint8_t high = 0xBF) {
    return byte >= low && byte <= high;
}

} // namespace

std::size_t utf8CharacterLength(std::string_view bytes) {
    const LeadByte lead = leadByte(static_cast<std::uint8_t>(bytes[0]));
    const auto length = static_cast<std::size_t>(lead.length);
    if (length == 0 || bytes.size() < length) {
        return 0;
    }
    if (length > 1 &&
        !isContinuation(static_cast<std::uint8_t>(bytes[1]), lead.secondLow, lead.secondHigh)) {
        return 0;
    }
    for (std::size_t index = 2; index < length; ++index) {
        if (!isContinuation(static_cast<std::uint8_t>(bytes[index]))) {
            return 0;
        }
    }
    return length;
}

} // namespace text
