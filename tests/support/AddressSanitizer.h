#pragma once

// Whether this test runs under AddressSanitizer, which keeps memory its own way: its heap and
// quarantine hide what the program holds, and its shadow memory lies beyond any address-space
// limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool underAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool underAddressSanitizer = true;
#else
constexpr bool underAddressSanitizer = false;
#endif
#else
constexpr bool underAddressSanitizer = false;
#endif
