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
expect share/applications/io.plotgraph.Plotgraph.desktop
expect share/metainfo/io.plotgraph.Plotgraph.metainfo.xml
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
fi

[ $status -eq 0 ] || { echo "installed files:"; (cd "$tmp/root" && find . -type f | sort); }
exit $status
