#!/usr/bin/env bash
# Shows that the tests leave the machine alone: `record` lists what the home and /tmp hold before
# any test runs, `compare`, after every other test, fails naming what is there since. It checks
# only a run in a world of its own (tests/in-own-world.sh), whose home and /tmp no other program
# sees: whatever is new there at the end was left by a test or a program a test started. Outside
# one it is skipped, since what other programs do in the shared folders would be taken for the
# suite's. The SKIPPED_FOLDERS (the sources, the build folders) and the tests' own short folders
# (PLOTGRAPH_SHORT_FOLDERS) are left out with all they hold.
#
# Usage: machine_left_alone.sh record|compare LISTING SKIPPED_FOLDER...
set -uo pipefail

if (($# < 2)) || [[ $1 != record && $1 != compare ]]; then
    echo "usage: $0 record|compare LISTING SKIPPED_FOLDER..." >&2
    exit 2
fi
mode=$1 listing=$2
shift 2
if [[ ${PLOTGRAPH_OWN_WORLD:-} != yes ]]; then
    echo "not run in a world of its own (scripts/bootstrap test runs the suite in one): other" \
        "programs' files in the shared home and /tmp would be taken for the tests'"
    exit 77
fi

list() {
    local skipped=() folder
    for folder in "$@" ${PLOTGRAPH_SHORT_FOLDERS:+"$PLOTGRAPH_SHORT_FOLDERS"}; do
        skipped+=(-path "$(realpath -m "$folder")" -prune -o)
    done
    find "$(realpath "$HOME")" /tmp -mindepth 1 "${skipped[@]}" -print 2>/dev/null | LC_ALL=C sort -u
}

if [[ $mode == record ]]; then
    list "$@" >"$listing" || exit 1
    echo "recorded $(wc -l <"$listing") entries of $HOME and /tmp"
    exit 0
fi
[[ -r $listing ]] || { echo "FAIL no listing at $listing: the record step did not run" >&2; exit 1; }
appeared=$(LC_ALL=C comm -13 "$listing" <(list "$@"))
if [[ -n $appeared ]]; then
    echo "FAIL these were left in $HOME or /tmp by the tests:" >&2
    sed 's/^/    /' <<<"$appeared" >&2
    exit 1
fi
echo "nothing was left in $HOME or /tmp by the tests"
