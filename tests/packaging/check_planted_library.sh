#!/bin/bash
# Usage: check_planted_library.sh PLOTGRAPH PLANTED_LIBRARY
# Plants a library under the names of libraries the program and its window's module need in the
# folder the program starts in (one that leaves a file when loaded), then runs --version, --render and the window (which gets as far
# as the missing display): none may load it, so each run does what it does alone.
set -uo pipefail
program=$(realpath "$1") planted=$(realpath "$2")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
status=0

# Plants the library under the names given (a list), runs the command and checks that the
# planted library stayed unloaded and the run said what is expected.
check() {
    local names=$1 what=$2 expected=$3
    shift 3
    local name
    for name in $names; do
        cp "$planted" "$name" || exit 1
    done
    local said
    said=$(env -u LD_LIBRARY_PATH "$@" 2>&1)
    local ended=$?
    if [ -e planted-library-was-loaded ]; then
        echo "$what loaded the library planted in the current folder"
        rm -f planted-library-was-loaded
        status=1
    fi
    grep -Fq -- "$expected" <<<"$said" ||
        { echo "$what (status $ended) said: $said"; status=1; }
    for name in $names; do
        rm -f "$name"
    done
}

# What the program needs, and what only the window's module needs.
program_needs="libgcc_s.so.1 libstdc++.so.6"
module_needs="libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6"
check "$program_needs" "--version" "plotgraph " "$program" --version
check "$program_needs" "--render" "" "$program" --render plot.png
[ -s plot.png ] || { echo "--render made no picture"; status=1; }
check "$module_needs" "the window" "no display could be reached" \
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program"
[ $status -eq 0 ] && echo "no run loaded the planted library"
exit $status
