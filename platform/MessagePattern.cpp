#include "platform/MessagePattern.h"

#include <cstddef>
#include <optional>

// Filled in here rather than by snprintf: the arguments are all text already, and snprintf may
// allocate behind the program's back for positional arguments and fail without a reason, while
// a message for an error, out of memory among them, is being made.

namespace platform {
namespace {

struct Placeholder {
    // Counting from 0; none for %%.
    std::optional<std::size_t> argument;
    std::size_t length;
};

// The placeholder at the start of the text, which begins with '%', or nothing.
std::optional<Placeholder> placeholderAt(std::string_view text, std::size_t& nextArgument) {
    if (text.starts_with("%%")) {
        return Placeholder{std::nullopt, 2};
    }
    if (text.starts_with("%s")) {
        return Placeholder{nextArgument++, 2};
    }
    std::size_t end = 1;
    std::size_t position = 0;
    // No message has more than a few arguments: two digits are plenty, and cannot overflow.
    while (end < 3 && end < text.size() && text[end] >= '0' && text[end] <= '9') {
        position = position * 10 + std::size_t(text[end] - '0');
        ++end;
    }
    if (end == 1 || position == 0 || text.substr(end, 2) != "$s") {
        return std::nullopt;
    }
    return Placeholder{position - 1, end + 2};
}

} // namespace

std::string filledIn(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    return filledIn(pattern,
                    std::span<const std::string_view>(arguments.begin(), arguments.size()));
}

std::string filledIn(std::string_view pattern, std::span<const std::string_view> arguments) {
    std::string message;
    std::size_t nextArgument = 0;
    while (!pattern.empty()) {
        const std::size_t percent = pattern.find('%');
        message += pattern.substr(0, percent);
        if (percent == std::string_view::npos) {
            break;
        }
        pattern.remove_prefix(percent);
        const auto placeholder = placeholderAt(pattern, nextArgument);
        if (!placeholder || (placeholder->argument && *placeholder->argument >= arguments.size())) {
            message += '%';
            pattern.remove_prefix(1);
            continue;
        }
        message += placeholder->argument ? arguments[*placeholder->argument] : "%";
        pattern.remove_prefix(placeholder->length);
    }
    return message;
}

} // namespace platform
