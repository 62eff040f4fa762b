#pragma once

#include <bit>

namespace platform {

// The object representation of a value as another type of the same size. std::bit_cast where
// the C++ library has it; else the compiler's own built-in, which std::bit_cast is made of.
#if defined(__cpp_lib_bit_cast)
using std::bit_cast;
#else
template <typename To, typename From> constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}
#endif

} // namespace platform
