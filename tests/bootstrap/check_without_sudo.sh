#!/usr/bin/env bash
# Runs scripts/bootstrap as a user who is not root, with a package missing, on a machine without
# sudo and with a sudo that refuses the user: it must say in its last line what to run as root and
# exit non-zero (in one line where there is no sudo), not fail on a sudo that is not there. As root, the run is made as the user nobody; otherwise as the user running it.
#
# Usage: check_without_sudo.sh SOURCE_DIR
# Exits 77 (skipped) where root cannot become nobody.
set -uo pipefail

if (($# != 1)); then
    echo "usage: $0 SOURCE_DIR" >&2
    exit 2
fi
source_dir=$1
# As root the folder is nobody's to enter, so it is in /tmp: the test's own TMPDIR may lie in a home
# that nobody cannot enter.
work=$(mktemp -d -p "$( ((EUID == 0)) && echo /tmp || echo "${TMPDIR:-/tmp}")")
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

# A copy the user can read wherever the sources are (a clone in root's home is not).
mkdir -p "$work/source/scripts"
cp "$source_dir/scripts/bootstrap" "$work/source/scripts/" || exit 1
chmod -R a+rX "$work/source"

# A PATH of the few tools the script needs before it installs anything, and no sudo; dpkg-query
# finds no package installed.
mkdir "$work/bin"
for tool in bash dirname grep env; do
    ln -s "$(command -v "$tool")" "$work/bin/$tool" || exit 1
done
cat >"$work/bin/dpkg-query" <<'SCRIPT'
#!/bin/bash
exit 1
SCRIPT
chmod 755 "$work/bin/dpkg-query"

# A sudo that refuses the user, as sudo does for one who is not in sudoers.
mkdir "$work/refusing"
cat >"$work/refusing/sudo" <<'SCRIPT'
#!/bin/bash
echo "Sorry, user $(id -un 2>/dev/null) is not allowed to execute '$*' as root." >&2
exit 1
SCRIPT
chmod 755 "$work/refusing/sudo"

as_user=()
if ((EUID == 0)); then
    command -v setpriv >/dev/null || { echo "setpriv is not installed: root cannot run as nobody"; exit 77; }
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
faults=0
# Each case: its name, the PATH bootstrap runs with, the line its hint must start with.
while IFS='|' read -r name path hint; do
    status=0
    "${as_user[@]}" env -i PATH="$path" HOME="$work" PLOTGRAPH_BUILD_DIR="$work/build" \
        bash "$work/source/scripts/bootstrap" run >"$work/out" 2>"$work/errors" || status=$?
    errors=$(cat "$work/errors")
    last=$(tail -n 1 "$work/errors")
    if ((status == 0 || status == 127)); then
        echo "FAIL $name: bootstrap ended with status $status, saying: $errors" >&2
        faults=$((faults + 1))
    elif [[ $last != "$hint"* ]] || { [[ $name == without-sudo ]] && [[ $errors == *$'\n'* ]]; }; then
        echo "FAIL $name: bootstrap said: $errors" >&2
        faults=$((faults + 1))
    elif [[ $last != *" cmake "* && $last != *" cmake" ]]; then
        echo "FAIL $name: bootstrap did not name the packages: $last" >&2
        faults=$((faults + 1))
    else
        echo "$name: bootstrap said: $last (status $status)"
    fi
done <<EOF_CASES
without-sudo|$work/bin|bootstrap: missing packages; as root, run: apt-get install
sudo-refusing|$work/bin:$work/refusing|bootstrap: sudo could not install the missing packages; as root, run: apt-get install
EOF_CASES
((faults == 0))
