#!/usr/bin/env bash
# Runs COMMAND with a home, XDG folders and a TMPDIR of its own inside FOLDER, made afresh, so that
# whatever a test or a program it starts keeps there (Qt's file dialog history, PulseAudio's and
# Orca's settings, lintian's databases) stays in the build tree and out of the user's home and
# /tmp. The folder is PARENT/ a number for the NAME of the test: a socket's path has room for
# only 107 bytes, and a test's name can take half of them. Each case of a GoogleTest executable
# runs a process of its own, beside the others, and is named by its --gtest_filter. The file
# "test" in the folder holds the name, for a look after a run. In a world of its own
# (tests/in-own-world.sh), the runtime folder and TMPDIR are in the short folder of that world
# instead, under the same number: their path then does not grow with the clone's, and a server
# running as another user (CUPS's filters, as lp) can pass through it to a folder a test opens.
# GoogleTest keeps its captured streams in TEST_TMPDIR, not TMPDIR.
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

short=$folder
[[ ${PLOTGRAPH_OWN_WORLD:-} == yes && -n ${PLOTGRAPH_SHORT_FOLDERS:-} ]] &&
    short=$PLOTGRAPH_SHORT_FOLDERS/${number%% *}

rm -rf "$folder" "$short"
mkdir -p "$folder"/{home,config,cache,data,state}
mkdir -p -m 711 "$short"
mkdir -m 711 "$short/tmp"
printf '%s\n' "$name" >"$folder/test"
# The runtime folder must be the user's alone, or its users refuse it.
mkdir -m 700 "$short/runtime"
export HOME=$folder/home XDG_CONFIG_HOME=$folder/config XDG_CACHE_HOME=$folder/cache \
    XDG_DATA_HOME=$folder/data XDG_STATE_HOME=$folder/state XDG_RUNTIME_DIR=$short/runtime \
    TMPDIR=$short/tmp TEST_TMPDIR=$short/tmp
exec "$@"
