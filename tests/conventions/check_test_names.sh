#!/usr/bin/env bash
# Every test of the build in FOLDER is named by what it is, so that `ctest -R NAME` and
# `--rerun-failed` find it again after a new configure: GoogleTest prints a parameter it has no
# PrintTo for as its bytes, pointers among them, and CTest puts that print in the test's name.
#
# Usage: check_test_names.sh FOLDER
set -uo pipefail

if (($# != 1)); then
    echo "usage: $0 FOLDER" >&2
    exit 2
fi
# ctest -N writes a log of its own over the running suite's: it reads a copy of the build's test
# files instead, which name the rest by their full paths. They are followed from the top one by
# the folders each names, not looked for in the whole build folder: the tests running meanwhile
# make and remove folders of their own there.
build=$1
copy=$(mktemp -d) || exit 1
trap 'rm -rf "$copy"' EXIT
# Copies FOLDER's test file, and those of the folders it names, into the copy; a folder with no
# test of its own below it has none.
# Usage: copy_test_files FOLDER
copy_test_files() {
    local folder=$1 sub
    [[ -e $build/$folder/CTestTestfile.cmake ]] || return 0
    mkdir -p "$copy/$folder" && cp "$build/$folder/CTestTestfile.cmake" "$copy/$folder/" || return 1
    while IFS= read -r sub; do
        copy_test_files "$folder/$sub" || return 1
    done < <(sed -n 's/^subdirs("\(.*\)")$/\1/p' "$build/$folder/CTestTestfile.cmake")
}
copy_test_files . ||
    { echo "FAIL cannot copy the test files of '$1'" >&2; exit 1; }
names=$(cd "$copy" && ctest -N) || { echo "FAIL ctest -N on the test files of '$1' failed" >&2; exit 1; }
grep -q '^ *Test *#[0-9]*: ' <<<"$names" || { echo "FAIL ctest -N in '$1' lists no test" >&2; exit 1; }
printed_as_bytes=$(grep -E 'byte object <' <<<"$names")
if [[ -n $printed_as_bytes ]]; then
    echo "FAIL these tests carry the bytes of their parameter in their name (give it a PrintTo):" >&2
    sed 's/^ */    /' <<<"$printed_as_bytes" >&2
    exit 1
fi
echo "no test name holds the bytes of its parameter"
