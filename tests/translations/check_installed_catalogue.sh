#!/usr/bin/env bash
# Installs the build tree into a temporary prefix and checks that the program found there reads
# its Russian catalogue from the installed share/locale, as it finds nothing beside itself.
# Exits 77, a skip, where the system has no ru_RU.UTF-8 locale.
#
# Usage: check_installed_catalogue.sh BUILD_DIR TEST_LOCALES
# TEST_LOCALES is where the tests' set-up made the locales the system lacks.
set -uo pipefail

if (($# != 2)); then
    echo "usage: $0 BUILD_DIR TEST_LOCALES" >&2
    exit 2
fi
build=$1
if [[ -e $2/ru_RU.UTF-8 ]]; then
    export LOCPATH=$2:/usr/lib/locale
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cmake --install "$build" --prefix "$tmp/usr" >"$tmp/install.log" || {
    cat "$tmp/install.log" >&2
    exit 1
}
catalogue=share/locale/ru/LC_MESSAGES/plotgraph.mo
if [[ ! -f $tmp/usr/$catalogue ]]; then
    echo "FAIL not installed: $catalogue" >&2
    exit 1
fi
if [[ $(LC_ALL=ru_RU.UTF-8 locale charmap 2>/dev/null) != UTF-8 ]]; then
    echo "the system has no ru_RU.UTF-8 locale: the installed program's Russian is not tried"
    exit 77
fi
status=0
usage=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=ru_RU.UTF-8 "$tmp/usr/bin/plotgraph" --help |
    head -n 1) || status=$?
if [[ $usage != "Использование: plotgraph [параметры]" ]]; then
    echo "FAIL the installed program's usage begins: $usage (status $status)" >&2
    exit 1
fi
echo "the installed program speaks Russian"
