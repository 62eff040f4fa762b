#!/bin/bash
# Usage: check_install_without_recommends.sh BUILD_DIR
#
# Shows that the package's dependencies are enough for its window: the Debian package built from
# BUILD_DIR is installed with --no-install-recommends into a minimal Debian 12 root (debootstrap's
# minbase), then the program opens Form1 there on an Xvfb of the root's own. Not part of the
# suite: it needs root, the distribution's mirror (taken from this machine's apt sources) and
# about three minutes. Exits 0 when the window opened, 1 otherwise, 2 on a wrong call.
set -uo pipefail
(($# == 1)) || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build=$(cd "$1" && pwd) || exit 2
((EUID == 0)) || { echo "$0: needs root (debootstrap, chroot)" >&2; exit 2; }
for tool in debootstrap cpack chroot mount; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing" >&2; exit 2; }
done

work=$(mktemp -d)
root=$work/root
clean_up() {
    for mount in "$root/dev" "$root/proc"; do
        mountpoint -q "$mount" && umount "$mount"
    done
    rm -rf "$work"
}
trap clean_up EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -1)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list 2>/dev/null)
[ -n "$mirror" ] || fail "no Debian mirror in this machine's apt sources"

CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)} \
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack could not build the package"; }
debs=("$work"/deb/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "expected one .deb from cpack"
fi
echo "package: $(basename "${debs[0]}"), Depends: $(dpkg-deb -f "${debs[0]}" Depends)"

debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log"; fail "debootstrap failed"; }
cp /etc/apt/sources.list.d/*.sources "$root/etc/apt/sources.list.d/" 2>/dev/null || true
cp "${debs[0]}" "$root/tmp/plotgraph.deb"
# The X server and the tool that sees its windows are the test's, not the package's.
chroot "$root" sh -c 'apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
    --no-install-recommends /tmp/plotgraph.deb xvfb x11-utils' >"$work/install.log" 2>&1 ||
    { tail -20 "$work/install.log"; fail "the package did not install without recommends"; }
echo "installed without recommends: $(grep -c '^Setting up' "$work/install.log") packages"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"

# Inside the root: an Xvfb on a display it picks, the program, and Form1 awaited for 30 s.
cat >"$root/tmp/open-window.sh" <<'INNER'
set -u
export HOME=/tmp/home XDG_RUNTIME_DIR=/tmp/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
exec 3>/tmp/display
Xvfb -displayfd 3 -nolisten tcp >/tmp/xvfb.log 2>&1 &
xvfb=$!
exec 3>&-
deadline=$(($(date +%s) + 30))
until [ -s /tmp/display ]; do
    [ "$(date +%s)" -lt "$deadline" ] || { echo "Xvfb did not start"; kill "$xvfb"; exit 1; }
    sleep 0.1
done
export DISPLAY=:$(cat /tmp/display)
plotgraph >/tmp/plotgraph.log 2>&1 &
program=$!
status=1
while [ "$(date +%s)" -lt "$deadline" ] && kill -0 "$program" 2>/dev/null; do
    if xwininfo -root -tree 2>/dev/null | grep -F '"Form1"'; then
        status=0
        break
    fi
    sleep 0.1
done
[ $status -eq 0 ] || { echo "no window Form1 within 30 s; plotgraph said:"; cat /tmp/plotgraph.log; }
kill "$program" "$xvfb" 2>/dev/null
wait
exit $status
INNER
chroot "$root" sh /tmp/open-window.sh || fail "the window did not open in the minimal root"
echo "PASS: Form1 opened in a minimal root with the package installed without recommends"
