#!/usr/bin/env bash
# Shows that the tests leave the user's home and /tmp as they were: `record` lists what is there
# before any test runs, `compare`, after every other test, fails naming what has appeared since.
# The build and source trees are left out (the tests' own folders are there), and so is what
# belongs to another user. Another program of the same user that writes there during the run
# shows up too: the list says what appeared, for a look.
#
# Usage: machine_left_alone.sh record|compare LISTING SKIPPED_FOLDER...
set -uo pipefail

if (($# < 2)) || [[ $1 != record && $1 != compare ]]; then
    echo "usage: $0 record|compare LISTING SKIPPED_FOLDER..." >&2
    exit 2
fi
mode=$1 listing=$2
shift 2

# Three levels of the home reach ~/.config/pulse/*-runtime; one of /tmp its entries.
list() {
    local skipped=() folder
    for folder in "$@"; do
        skipped+=(-path "$(realpath -m "$folder")" -prune -o)
    done
    {
        find "$(realpath "$HOME")" -mindepth 1 -maxdepth 3 "${skipped[@]}" -user "$(id -u)" -print
        find /tmp -mindepth 1 -maxdepth 1 "${skipped[@]}" -user "$(id -u)" -print
    } 2>/dev/null | LC_ALL=C sort -u
}

if [[ $mode == record ]]; then
    list "$@" >"$listing" || exit 1
    echo "recorded $(wc -l <"$listing") entries of $HOME and /tmp"
    exit 0
fi
[[ -r $listing ]] || { echo "FAIL no listing at $listing: the record step did not run" >&2; exit 1; }
appeared=$(LC_ALL=C comm -13 "$listing" <(list "$@"))
# Every test has ended by now, so what one of them left stays; what goes again within 3 s is a file
# of a program still at work, not a test's.
deadline=$((SECONDS + 3))
while [[ -n $appeared ]] && ((SECONDS < deadline)); do
    remaining=""
    while read -r entry; do
        [[ -e $entry || -L $entry ]] && remaining+=$entry$'\n'
    done <<<"$appeared"
    appeared=${remaining%$'\n'}
    sleep 0.2
done
if [[ -n $appeared ]]; then
    echo "FAIL these appeared in $HOME or /tmp during the tests:" >&2
    sed 's/^/    /' <<<"$appeared" >&2
    exit 1
fi
echo "nothing appeared in $HOME or /tmp during the tests"
