#!/bin/bash
# Usage: check_deb.sh BUILD_DIR
# Builds the Debian package into a temporary folder and checks its contents and dependencies.
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp" >"$tmp/cpack.log" 2>&1 ||
    { cat "$tmp/cpack.log"; exit 1; }
shopt -s nullglob
debs=("$tmp"/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "expected one .deb, found ${#debs[@]}"; cat "$tmp/cpack.log"; exit 1; }
deb=${debs[0]}
status=0

contents=$(dpkg-deb -c "$deb")
for path in usr/bin/plotgraph \
    "usr/lib/([a-z0-9_-]+/)?plotgraph/plotgraph-window.so" \
    usr/share/applications/io.plotgraph.Plotgraph.desktop \
    usr/share/metainfo/io.plotgraph.Plotgraph.metainfo.xml \
    usr/share/icons/hicolor/16x16/apps/io.plotgraph.Plotgraph.png \
    usr/share/icons/hicolor/32x32/apps/io.plotgraph.Plotgraph.png; do
    grep -Eq " \./$path\$" <<<"$contents" || { echo "not in the package: $path"; status=1; }
done

[ "$(dpkg-deb -f "$deb" Package)" = plotgraph ] || { echo "package name is not plotgraph"; status=1; }
depends=$(dpkg-deb -f "$deb" Depends)
grep -Eq '(^|, )libqt6[a-z]+6' <<<"$depends" || { echo "Depends names no Qt 6 library: '$depends'"; status=1; }
# The numbers of every picture come from this font's file.
grep -Eq '(^|, )fonts-dejavu-core' <<<"$depends" || { echo "Depends lacks fonts-dejavu-core: '$depends'"; status=1; }

[ $status -eq 0 ] || { echo "$contents"; dpkg-deb -I "$deb"; }
exit $status
