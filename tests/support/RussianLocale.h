#pragma once

#include <locale.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

// The locale the tests of the Russian translation run in.
inline constexpr const char* RussianLocale = "ru_RU.UTF-8";

// Why a test of the Russian translation does not run.
inline constexpr const char* NoRussianLocale =
    "the system has no ru_RU.UTF-8 locale, and the tests' set-up could not make it: that takes "
    "localedef and the locales package's definitions";

// Points the C library at the locales the tests' set-up made in the build tree, when it made the
// Russian one there, for this process and every program it starts. The system's own folder stays
// on the path for C.UTF-8, which the tests run in.
inline void useTheTestsLocales() {
    const std::string folder = PLOTGRAPH_TEST_LOCALE_FOLDER;
    if (access((folder + "/" + RussianLocale).c_str(), F_OK) == 0) {
        setenv("LOCPATH", (folder + ":/usr/lib/locale").c_str(), 1);
    }
}

// Whether the Russian locale can be had, from the system or from the tests' set-up.
inline bool russianLocaleInstalled() {
    useTheTestsLocales();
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
