#!/usr/bin/env bash
# Another program changes the picture's name while plotgraph --render puts its new file in place
# by an atomic exchange. What comes out of the exchange is put back when it is not a regular file;
# the writer must then remove only the file it wrote itself, never what another program put at the
# name meanwhile, which stays where it is with a message naming it.
#
#   forced: a library loaded in front of the C library makes the changes at exactly the two
#           moments that matter, one case of the table at a time
#   loop:   renders run while a racing program keeps exchanging the name with a pipe, a link and
#           a folder; none of them may ever be lost, no temporary file may stay unnamed by a
#           message, and no message may be other than the refusal
#
# Usage: check_exchange_race.sh PLOTGRAPH RACING_EXCHANGE_LIBRARY forced|loop
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../preload-helpers.sh"

readArguments RACING_EXCHANGE_LIBRARY "forced|loop" "$@"
makeWorkFolder

refused="it exists and is not a regular file"
# The message's end when another program's entry came out under the temporary name, up to its path.
leftAs="$refused, and another program changed it meanwhile: what it put there is left as"

# What the entry at PATH is: "pipe", "link to TARGET", "folder holding NAMES", "file holding TEXT".
kindOf() {
    local path=$1
    if [[ -L $path ]]; then
        echo "link to $(readlink "$path")"
    elif [[ -p $path ]]; then
        echo pipe
    elif [[ -d $path ]]; then
        echo "folder holding $(ls -A "$path")"
    elif [[ -f $path ]]; then
        echo "file holding $(head -c 40 "$path")"
    else
        echo missing
    fi
}

kindMade() {
    case $1 in
    pipe) echo pipe ;;
    link) echo "link to elsewhere.png" ;;
    folder) echo "folder holding kept" ;;
    file) echo "file holding precious" ;;
    esac
}

# One forced case: NAME, the FILE written over an older picture, what is planted before the first
# exchange and what races in before the second.
forced() {
    local name=$1 file=$2 planted=$3 raced=$4
    local folder=$work/run
    rm -rf "$folder" && mkdir "$folder"
    printf 'an older picture' >"$folder/$file"
    local status=0
    PLOTGRAPH_RACE_FIRST=$planted PLOTGRAPH_RACE_SECOND=$raced LD_PRELOAD="$library" \
        "$program" --render "$folder/$file" >"$work/out" 2>"$work/errors" || status=$?
    local errors
    errors=$(cat "$work/errors")
    ((status == 1)) || fault "$name: status $status, not 1: $errors"
    local path="$folder/$file"
    [[ $(kindOf "$path") == "$(kindMade "$planted")" ]] ||
        fault "$name: the name holds $(kindOf "$path"), not what was there"
    [[ $(kindOf "$folder/planted") == "file holding an older picture" ]] ||
        fault "$name: the older picture is not where the other program put it"
    local expected=(planted "$file")
    if [[ $raced == none || $raced == removed ]]; then
        [[ $errors == "plotgraph: error 75: Cannot write '$path': $refused" ]] ||
            fault "$name: said '$errors'"
    else
        local prefix="plotgraph: error 75: Cannot write '$path': $leftAs '$folder/"
        local left=${errors#"$prefix"}
        left=${left%\'}
        if [[ $errors != "$prefix"*\' || $left != .plotgraph-* ]]; then
            fault "$name: said '$errors'"
        elif [[ $(kindOf "$folder/$left") != "$(kindMade "$raced")" ]]; then
            fault "$name: what raced in is $(kindOf "$folder/$left") under $left"
        fi
        cmp -s "$folder/raced" "$work/reference-$file" ||
            fault "$name: the new picture is not where the other program put it"
        expected+=(raced "$left")
    fi
    local entries
    entries=$(cd "$folder" && ls -A | sort)
    [[ $entries == "$(printf '%s\n' "${expected[@]}" | sort)" ]] ||
        fault "$name: the folder holds ${entries//$'\n'/ }"
}

forcedTable=(
    "PipeOutNothingRaced plot.png pipe none"
    "PipeOutNameRemoved plot.svg pipe removed"
    "FolderOutNameRemoved plot.png folder removed"
    "PipeOutFileRacedIn plot.png pipe file"
    "LinkOutFolderRacedIn plot.svg link folder"
    "FolderOutPipeRacedIn plot.png folder pipe"
    "PipeOutLinkRacedIn plot.svg pipe link"
)

# A loop of renders while the racer exchanges the name with three other entries in turn.
racingLoop() {
    local folder=$work/loop runs=300
    mkdir "$folder"
    printf 'an older picture' >"$folder/plot.png"
    printf 'a target' >"$folder/target.png"
    mkfifo "$folder/pipe-entry"
    ln -s target.png "$folder/link-entry"
    mkdir "$folder/folder-entry"
    local inodes
    inodes=$(stat -c %i "$folder/pipe-entry" "$folder/link-entry" "$folder/folder-entry")
    python3 - "$folder" <<'PYTHON' &
import ctypes, os, sys
libc = ctypes.CDLL(None, use_errno=True)
folder = os.open(sys.argv[1], os.O_PATH | os.O_DIRECTORY)
names = [b"pipe-entry", b"link-entry", b"folder-entry"]
exchange = 2  # RENAME_EXCHANGE
while True:
    for name in names:
        libc.renameat2(folder, name, folder, b"plot.png", exchange)
PYTHON
    local racer=$!
    local named="" refusals=0 written=0
    for ((run = 1; run <= runs; ++run)); do
        local status=0
        "$program" --render "$folder/plot.png" >/dev/null 2>"$work/errors" || status=$?
        local errors
        errors=$(cat "$work/errors")
        local prefix="plotgraph: error 75: Cannot write '$folder/plot.png': "
        if ((status == 0)) && [[ -z $errors ]]; then
            written=$((written + 1))
        elif ((status == 1)) && [[ $errors == "$prefix$refused" ]]; then
            refusals=$((refusals + 1))
        elif ((status == 1)) && [[ $errors == "$prefix$leftAs '$folder/".plotgraph-*\' ]]; then
            local left=${errors#"$prefix$leftAs '$folder/"}
            named+=" ${left%\'}"
        else
            fault "run $run: status $status, said '$errors'"
        fi
    done
    kill "$racer"
    wait "$racer" 2>/dev/null
    local inode
    for inode in $inodes; do
        [[ -n $(find "$folder" -inum "$inode") ]] || fault "the entry of inode $inode was removed"
    done
    local entry
    for entry in "$folder"/.plotgraph-*; do
        [[ -e $entry || -L $entry ]] || continue
        [[ " $named " == *" ${entry##*/} "* ]] || fault "${entry##*/} was left with no word"
    done
    echo "$runs renders: $written written, $refusals refused, $(wc -w <<<"$named") left an entry named"
}

case ${part[*]} in
forced)
    for file in plot.png plot.svg; do
        "$program" --render "$work/reference-$file" ||
            { echo "plotgraph --render $file fails alone" >&2; exit 1; }
    done
    for row in "${forcedTable[@]}"; do
        # shellcheck disable=SC2086 # a row is words
        forced $row
    done
    ;;
loop) racingLoop ;;
*)
    echo "usage: $0 PLOTGRAPH RACING_EXCHANGE_LIBRARY forced|loop" >&2
    exit 2
    ;;
esac

finish "nothing another program put at the name was removed"
