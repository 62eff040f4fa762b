#!/bin/bash
# Usage: check_install.sh BUILD_DIR
# Installs the build tree into a temporary DESTDIR and checks what a desktop needs.
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >"$tmp/install.log" ||
    { cat "$tmp/install.log"; exit 1; }
root="$tmp/root/usr"
status=0

expect() {
    [ -f "$root/$1" ] || { echo "not installed: $1"; status=1; }
}
expect bin/plotgraph
modules=$(cd "$root" && find lib -name plotgraph-window.so 2>/dev/null)
[ -n "$modules" ] || { echo "not installed: the window module plotgraph-window.so"; status=1; }
cores=$(cd "$root" && find lib -name 'libplotgraph-core.so*' 2>/dev/null)
[ "$(wc -w <<<"$cores")" -eq 1 ] ||
    { echo "expected one file of the core library, found: '$cores'"; status=1; }
expect share/applications/io.plotgraph.Plotgraph.desktop
expect share/metainfo/io.plotgraph.Plotgraph.metainfo.xml
expect share/man/man1/plotgraph.1.gz
expect share/bash-completion/completions/plotgraph
expect share/doc/plotgraph/copyright
expect share/doc/plotgraph/changelog.gz
for size in 16 32; do
    icon="share/icons/hicolor/${size}x${size}/apps/io.plotgraph.Plotgraph.png"
    expect "$icon"
    if [ -f "$root/$icon" ] && ! file "$root/$icon" | grep -Fq "PNG image data, $size x $size,"; then
        echo "not a ${size}x${size} PNG: $(file "$root/$icon")"
        status=1
    fi
done

if [ -f "$root/bin/plotgraph" ]; then
    [ -x "$root/bin/plotgraph" ] || { echo "bin/plotgraph is not executable"; status=1; }
    # The installed program must find its libraries without pointing back into the build tree.
    if readelf -d "$root/bin/plotgraph" | grep -E '\((RPATH|RUNPATH)\)' | grep -Fq "$build"; then
        echo "bin/plotgraph keeps a run path into the build tree"
        status=1
    fi
    # Where it was put, the program finds its window's module: without a display it gets as far
    # as the window's own word on the missing display.
    said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/bin/plotgraph" 2>&1) || true
    grep -Fq "no display could be reached" <<<"$said" ||
        { echo "the installed program did not load its window: $said"; status=1; }
fi

# The core is in one file only: nothing the core library exports is defined in the program or in
# the window's module, which are installed unstripped with their own symbols, hidden ones too.
# The program needs the core and no Qt.
if [ -n "$cores" ] && [ -n "$modules" ] && [ -f "$root/bin/plotgraph" ]; then
    exported=$(nm -D --defined-only "$root/$cores" | awk 'NF == 3 {print $3}' | sort -u)
    # Some of the picture engine and the plot, or the list was not read.
    for expected in picture::writePicture plot::PlotGraph; do
        grep -q "^$expected(" <<<"$(c++filt <<<"$exported")" ||
            { echo "the core library does not export $expected"; status=1; }
    done
    for binary in bin/plotgraph $modules; do
        defined=$(nm --defined-only "$root/$binary" | awk 'NF == 3 {print $3}' | sort -u)
        # The C++ library's own templates may be in each; they are no part of the core.
        twice=$(comm -12 <(echo "$exported") <(echo "$defined") | c++filt | grep -Ev '(^| )std::' || true)
        [ -z "$twice" ] || {
            echo "$binary holds its own copy of $(wc -l <<<"$twice") functions of the core:"
            head -5 <<<"$twice"
            status=1
        }
        readelf -d "$root/$binary" | grep -Fq "Shared library: [$(basename "$cores")]" ||
            { echo "$binary does not link the core library"; status=1; }
    done
    readelf -d "$root/bin/plotgraph" | grep -E '\(NEEDED\)' | grep -Fq libQt &&
        { echo "bin/plotgraph links Qt"; status=1; }
fi

page=$root/share/man/man1/plotgraph.1.gz
if [ -f "$page" ] && [ -f "$root/bin/plotgraph" ]; then
    # man reads the page as a user's man does, and passes on whatever groff warns about.
    manual() { LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page"; }
    warnings=$(manual 2>&1 >/dev/null) || { echo "man -l failed on the page: $warnings"; status=1; }
    [ -z "$warnings" ] || { echo "man -l warns about the page:"; echo "$warnings"; status=1; }
    # In a POSIX locale, on a terminal of ASCII only, the button's caption still reads as a word.
    posix=$(LC_ALL=C MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) ||
        { echo "man -l failed on the page in the POSIX locale: $posix"; status=1; }
    [ -z "$posix" ] || { echo "man -l warns about the page in the POSIX locale:"; echo "$posix"; status=1; }
    LC_ALL=C MANWIDTH=80 man -l "$page" 2>/dev/null | grep -Fq 'button "Grafik" below it' ||
        { echo "in the POSIX locale the page does not show the button's caption as \"Grafik\""; status=1; }
    # Every option the program's own usage lists has an entry of its own under OPTIONS.
    entries=$(manual 2>/dev/null | sed -n '/^OPTIONS$/,/^[A-Z]/{/^       -/p}')
    for option in $("$root/bin/plotgraph" --help | sed -n 's/^  \(-[^ ]*\(, -[^ ]*\)*\).*/\1/p' | tr -d ,); do
        grep -Eq -- "(^|[ ,])$option( |,|\$)" <<<"$entries" ||
            { echo "the manual page has no entry for $option under OPTIONS"; status=1; }
    done
fi

# No ELF file built or installed has an empty or relative entry in its run path (RUNPATH or
# RPATH), which the loader would take from the current folder.
elf_files=0
while IFS= read -r -d '' file; do
    head -c 4 "$file" 2>/dev/null | grep -q $'^\x7fELF' || continue
    elf_files=$((elf_files + 1))
    while IFS= read -r path; do
        [ -n "$path" ] || continue
        # An empty entry shows as a colon at either end or two together.
        [[ $path == :* || $path == *: || $path == *::* ]] &&
            { echo "$file: an empty entry in the run path [$path]"; status=1; }
        IFS=: read -ra entries <<<"$path"
        for entry in "${entries[@]}"; do
            [[ -z $entry || $entry == /* || $entry == '$ORIGIN'* ]] ||
                { echo "$file: a relative entry $entry in the run path [$path]"; status=1; }
        done
    done < <(readelf -d "$file" 2>/dev/null | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p')
done < <(find "$build" "$tmp/root" -path "$build/CMakeFiles" -prune -o -type f -print0)
[ $elf_files -gt 0 ] || { echo "no ELF file found to check the run paths of"; status=1; }

[ $status -eq 0 ] || { echo "installed files:"; (cd "$tmp/root" && find . -type f | sort); }
exit $status
