#pragma once

#include <locale.h>
#include <string.h>

#include <string>

// The locale the tests of the Russian translation run in.
inline constexpr const char* RussianLocale = "ru_RU.UTF-8";

// Why a test of the Russian translation does not run.
inline constexpr const char* NoRussianLocale =
    "the system has no ru_RU.UTF-8 locale, and the tests' set-up could not make it: that takes "
    "the superuser and the locales package";

// Whether the system has the Russian locale, which the tests' set-up makes where it can.
inline bool russianLocaleInstalled() {
    const locale_t russian = newlocale(LC_ALL_MASK, RussianLocale, locale_t(0));
    if (russian == locale_t(0)) {
        return false;
    }
    freelocale(russian);
    return true;
}

// The system's reason for the error number as the C library words it in Russian, which it does
// where its own translations are installed; the program passes the reason on as it is.
inline std::string russianSystemReason(int error) {
    const locale_t russian = newlocale(LC_ALL_MASK, RussianLocale, locale_t(0));
    const std::string reason = strerror_l(error, russian);
    freelocale(russian);
    return reason;
}
