#!/usr/bin/env bash
# Makes the locale ru_RU.UTF-8, which the tests of the Russian translation run in, into a folder
# of the build's own (for LOCPATH), so that the system is never changed: it takes localedef and
# the locales package's definitions, not the superuser. Where the system has the locale, that is
# used. Otherwise it says why not and exits 77, a skip that leaves the tests that need the locale
# to run and skip themselves, so that none of the others is held back.
#
# Usage: make_russian_locale.sh FOLDER
set -uo pipefail

if (($# != 1)); then
    echo "usage: $0 FOLDER" >&2
    exit 2
fi
folder=$1

# As the program and the tests use it: a locale the C library can load, from the paths given.
russianLocaleLoads() {
    [[ $(LC_ALL=ru_RU.UTF-8 locale charmap 2>/dev/null) == UTF-8 ]]
}

if [[ -e $folder/ru_RU.UTF-8 ]] && LOCPATH=$folder russianLocaleLoads; then
    echo "ru_RU.UTF-8 is made in $folder"
    exit 0
fi
if ! command -v localedef >/dev/null || [[ ! -e /usr/share/i18n/locales/ru_RU ]]; then
    if russianLocaleLoads; then
        echo "ru_RU.UTF-8 is installed"
        exit 0
    fi
    echo "ru_RU.UTF-8 is missing and cannot be made without the locales package:" \
        "the Russian tests skip"
    exit 77
fi
mkdir -p "$folder"
# localedef exits 1 for mere warnings about the definitions: whether the locale loads is what
# counts.
localedef --no-archive -i ru_RU -f UTF-8 "$folder/ru_RU.UTF-8" >/dev/null
if ! LOCPATH=$folder russianLocaleLoads; then
    rm -rf "${folder:?}/ru_RU.UTF-8"
    if russianLocaleLoads; then
        echo "ru_RU.UTF-8 is installed"
        exit 0
    fi
    echo "localedef could not make ru_RU.UTF-8 here: the Russian tests skip"
    exit 77
fi
echo "made ru_RU.UTF-8 in $folder"
