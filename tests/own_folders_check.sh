#!/usr/bin/env bash
# Run by the tests' wrapper as any test is: fails unless the home, each XDG folder and TMPDIR the
# test is given are folders of its own, empty and writable, none of them the home the build was
# set up from (OUTER_HOME).
#
# Usage: own_folders_check.sh OUTER_HOME
set -uo pipefail

outer=${1:-}
faults=0
for variable in HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME \
    XDG_RUNTIME_DIR TMPDIR; do
    folder=${!variable:-}
    if [[ -z $folder ]]; then
        echo "$variable is not set" >&2
    elif [[ -n $outer && $(realpath -m -- "$folder") == $(realpath -m -- "$outer") ]]; then
        echo "$variable is the home the build was set up from: $folder" >&2
    elif [[ ! -d $folder || ! -w $folder || ! -O $folder ]]; then
        echo "$variable is not a writable folder of the test's own: $folder" >&2
    elif [[ -n $(ls -A -- "$folder") ]]; then
        echo "$variable is not made afresh, it holds: $(ls -A -- "$folder" | head -3 | tr '\n' ' ')" >&2
    else
        continue
    fi
    faults=$((faults + 1))
done
((faults == 0))
