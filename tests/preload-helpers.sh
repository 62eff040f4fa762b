# What the scripts that run plotgraph with a library loaded in front of the C library share: their
# arguments, a work folder of their own, counting the runs that went wrong, and the verdict.
#
# Sourced by a script that runs with `set -uo pipefail` and is called as
# SCRIPT PLOTGRAPH LIBRARY [PART...].
# shellcheck shell=bash disable=SC2034 # the variables set here are the sourcing script's

# Takes the script's arguments, given after the word that names the library in the usage line and
# before the words that name the part of the script to run, if any; sets program, library and
# part (an array, empty when no part is named).
readArguments() {
    local libraryWord=$1 partWords=$2
    shift 2
    if (($# < 2)); then
        echo "usage: $0 PLOTGRAPH $libraryWord${partWords:+ $partWords}" >&2
        exit 2
    fi
    program=$1 library=$2
    part=("${@:3}")
}

# Makes the folder work, removed when the script ends, and starts the count of faults.
makeWorkFolder() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    faults=0
}

# Counts a run that went wrong and says why.
fault() {
    echo "FAIL $*" >&2
    faults=$((faults + 1))
}

# Ends the script: status 1 with the count when any run went wrong, otherwise the message given.
finish() {
    if ((faults != 0)); then
        echo "$faults runs went wrong" >&2
        exit 1
    fi
    echo "$1"
}

# Waits up to 20 s for the program PID, held by the library, to reach its pause, which the library
# shows by making the file READY. False, with the program ended, when it never does.
waitForPause() {
    local pid=$1 ready=$2 tries=0
    while [[ ! -e $ready ]] && ((tries++ < 400)) && kill -0 "$pid" 2>/dev/null; do
        sleep 0.05
    done
    [[ -e $ready ]] && return 0
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 1
}
