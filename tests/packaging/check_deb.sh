#!/bin/bash
# Usage: check_deb.sh BUILD_DIR
# Builds the Debian package into a temporary folder and checks its contents, its dependencies, its
# changelog and copyright file, and what lintian says about it.
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# cpack first builds whatever is out of date in the build tree, one job at a time unless told.
CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)} \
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
    usr/share/icons/hicolor/32x32/apps/io.plotgraph.Plotgraph.png \
    usr/share/man/man1/plotgraph.1.gz \
    usr/share/bash-completion/completions/plotgraph \
    usr/share/doc/plotgraph/copyright \
    usr/share/doc/plotgraph/changelog.gz; do
    grep -Eq " \./$path\$" <<<"$contents" || { echo "not in the package: $path"; status=1; }
done

[ "$(dpkg-deb -f "$deb" Package)" = plotgraph ] || { echo "package name is not plotgraph"; status=1; }
# The description names every kind of file the program writes.
source "$(dirname "$0")/formats_written.sh"
formats=$(formats_written "$build/app/plotgraph")
[ -n "$formats" ] || { echo "the program listed no endings"; status=1; }
description=$(dpkg-deb -f "$deb" Description)
for format in $formats; do
    grep -Eq "\b$format\b" <<<"$description" || { echo "the package's description does not name $format"; status=1; }
done
# The maintainer writes from the project's own domain, the one its desktop id is named for
# (io.plotgraph.Plotgraph: plotgraph.io), never from a domain kept for examples.
maintainer=$(dpkg-deb -f "$deb" Maintainer)
grep -Eq '^plotgraph developers <[a-z]+@plotgraph\.io>$' <<<"$maintainer" ||
    { echo "the maintainer is '$maintainer', not the project's address"; status=1; }
depends=$(dpkg-deb -f "$deb" Depends)
grep -Eq '(^|, )libqt6[a-z]+6' <<<"$depends" || { echo "Depends names no Qt 6 library: '$depends'"; status=1; }
# Print... goes through Qt Print Support to the print server.
grep -Eq '(^|, )libqt6printsupport6( |,|$)' <<<"$depends" || { echo "Depends lacks libqt6printsupport6: '$depends'"; status=1; }
# The window's platform plugins, which libqt6gui6 only recommends.
grep -Eq '(^|, )qt6-qpa-plugins( |,|$)' <<<"$depends" || { echo "Depends lacks qt6-qpa-plugins: '$depends'"; status=1; }
# The numbers of every picture come from this font's file.
grep -Eq '(^|, )fonts-dejavu-core' <<<"$depends" || { echo "Depends lacks fonts-dejavu-core: '$depends'"; status=1; }
# Without it the window cannot open natively on a Wayland desktop.
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -Eq '(^|, )qt6-wayland' <<<"$recommends" || { echo "Recommends lacks qt6-wayland: '$recommends'"; status=1; }
# Printing needs a print server, on this machine or one it reaches.
suggests=$(dpkg-deb -f "$deb" Suggests)
grep -Eq '(^|, )cups( |,|$)' <<<"$suggests" || { echo "Suggests lacks cups: '$suggests'"; status=1; }
grep -Eq '(^|, )pipewire-pulse \| pulseaudio' <<<"$recommends" || { echo "Recommends no sound server: '$recommends'"; status=1; }
grep -Eq '(^|, )libsndfile1' <<<"$depends" || { echo "Depends lacks libsndfile1: '$depends'"; status=1; }
grep -Eq '(^|, )libpulse0' <<<"$depends" || { echo "Depends lacks libpulse0: '$depends'"; status=1; }

dpkg-deb -x "$deb" "$tmp/root"
doc=$tmp/root/usr/share/doc/plotgraph
# The changelog's latest entry is the package: a new version needs an entry of its own.
if [ -f "$doc/changelog.gz" ]; then
    for field in Version Maintainer; do
        entry=$(gzip -dc "$doc/changelog.gz" | dpkg-parsechangelog -l - -S "$field")
        package=$(dpkg-deb -f "$deb" "$field")
        [ "$entry" = "$package" ] ||
            { echo "the changelog's $field is '$entry', the package's '$package'"; status=1; }
    done
fi
# The copyright file must be machine-readable, and every licence it names must have its text.
if [ -f "$doc/copyright" ]; then
    /usr/bin/python3 - "$doc/copyright" <<'PYTHON' || status=1
import sys
from debian import copyright

with open(sys.argv[1], encoding="utf-8") as text:
    parsed = copyright.Copyright(text, strict=True)
texts = {p.license.synopsis for p in parsed.all_license_paragraphs()}
texts |= {p.license.synopsis for p in parsed.all_files_paragraphs() if p.license.text}
named = {p.license.synopsis for p in parsed.all_files_paragraphs()}
if not named:
    sys.exit("the copyright file has no Files paragraph")
for missing in sorted(named - texts):
    print(f"the copyright file names the licence {missing} without its text")
sys.exit(1 if named - texts else 0)
PYTHON
fi

# lintian checks the package as Debian's archive would; errors and warnings fail, notes do not.
lintian_said=$(lintian --fail-on error,warning --display-info "$deb" 2>&1) || {
    echo "lintian:"
    grep -v '^running with root privileges' <<<"$lintian_said" || true
    status=1
}

[ $status -eq 0 ] || { echo "$contents"; dpkg-deb -I "$deb"; }
exit $status
