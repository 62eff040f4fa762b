#!/usr/bin/env bash
# Makes the locale ru_RU.UTF-8, which the tests of the Russian translation run in, where the
# system lacks it and this user may make it: it takes the superuser, localedef and the locales
# package's definitions. Otherwise it says why not and exits 77, a skip that leaves the tests
# that need the locale to run and skip themselves, so that none of the others is held back.
set -uo pipefail

# As the program and the tests use it: a locale the C library can load.
russianLocaleLoads() {
    [[ $(LC_ALL=ru_RU.UTF-8 locale charmap 2>/dev/null) == UTF-8 ]]
}

if russianLocaleLoads; then
    echo "ru_RU.UTF-8 is installed"
    exit 0
fi
if (($(id -u) != 0)); then
    echo "ru_RU.UTF-8 is missing and only the superuser can make it: the Russian tests skip"
    exit 77
fi
if ! command -v localedef >/dev/null || [[ ! -e /usr/share/i18n/locales/ru_RU ]]; then
    echo "ru_RU.UTF-8 is missing and cannot be made without the locales package:" \
        "the Russian tests skip"
    exit 77
fi
if ! localedef -i ru_RU -f UTF-8 ru_RU.UTF-8 || ! russianLocaleLoads; then
    echo "localedef could not make ru_RU.UTF-8 here: the Russian tests skip"
    exit 77
fi
echo "made ru_RU.UTF-8"
