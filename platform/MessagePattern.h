#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// The message pattern with its placeholders filled in: each %s takes the next argument, and
// %N$s the N-th, counting from 1, so that a translation may put them in another order; %% is
// one percent sign. The patterns are C formats to xgettext and msgfmt, which check that every
// translation keeps the placeholders of its English text. Anything else is kept as it is.
std::string filledIn(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// The same, with arguments counted only while the program runs.
std::string filledIn(std::string_view pattern, std::span<const std::string_view> arguments);

} // namespace platform
