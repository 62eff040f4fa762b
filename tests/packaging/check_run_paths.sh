#!/bin/bash
# Usage: check_run_paths.sh BUILD_DIR
# Every ELF file built and installed: no entry of its run path (RUNPATH or RPATH) is empty or
# relative, which the loader would take from the current folder.
set -uo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >"$tmp/install.log" ||
    { cat "$tmp/install.log"; exit 1; }
status=0
checked=0
while IFS= read -r -d '' file; do
    head -c 4 "$file" 2>/dev/null | grep -q $'^\x7fELF' || continue
    checked=$((checked + 1))
    paths=$(readelf -d "$file" 2>/dev/null | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p')
    while IFS= read -r path; do
        [ -n "$path" ] || continue
        # An empty entry shows as a colon at either end or two together.
        IFS=: read -ra entries <<<"$path:"
        [[ $path == :* || $path == *: || $path == *::* ]] &&
            { echo "$file: an empty entry in the run path [$path]"; status=1; }
        for entry in "${entries[@]}"; do
            [[ -z $entry || $entry == /* || $entry == '$ORIGIN'* ]] ||
                { echo "$file: a relative entry $entry in the run path [$path]"; status=1; }
        done
    done <<<"$paths"
done < <(find "$build" "$tmp/root" -path "$build/CMakeFiles" -prune -o -type f -print0)
[ $checked -gt 0 ] || { echo "no ELF file found"; status=1; }
[ $status -eq 0 ] && echo "$checked ELF files, no empty or relative run path entry"
exit $status
