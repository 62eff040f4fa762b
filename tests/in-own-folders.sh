#!/usr/bin/env bash
# Runs COMMAND with a home, XDG folders and a TMPDIR of its own inside FOLDER, made afresh, so that
# whatever a test or a program it starts keeps there (Qt's file dialog history, PulseAudio's and
# Orca's settings, lintian's databases) stays in the build tree and out of the user's home and
# /tmp. The folder is PARENT/ a number for the NAME of the test: a socket's path has room for
# only 107 bytes, and a test's name can take half of them. Each case of a GoogleTest executable
# runs a process of its own, beside the others, and is named by its --gtest_filter. The file
# "test" in the folder holds the name, for a look after a run.
#
# Usage: in-own-folders.sh PARENT NAME COMMAND [ARGUMENT...]
set -euo pipefail

if (($# < 3)); then
    echo "usage: $0 PARENT NAME COMMAND [ARGUMENT...]" >&2
    exit 2
fi
parent=$1 name=$2
shift 2
for argument in "$@"; do
    [[ $argument == --gtest_filter=* ]] && name=${argument#--gtest_filter=}
done
number=$(printf '%s' "$name" | cksum)
folder=$parent/${number%% *}

rm -rf "$folder"
mkdir -p "$folder"/{home,config,cache,data,state,tmp}
printf '%s\n' "$name" >"$folder/test"
# The runtime folder must be the user's alone, or its users refuse it.
mkdir -m 700 "$folder/runtime"
export HOME=$folder/home XDG_CONFIG_HOME=$folder/config XDG_CACHE_HOME=$folder/cache \
    XDG_DATA_HOME=$folder/data XDG_STATE_HOME=$folder/state XDG_RUNTIME_DIR=$folder/runtime \
    TMPDIR=$folder/tmp
exec "$@"
