#!/usr/bin/env bash
# Runs plotgraph --render with the system calls that put the file on disk made to fail, through a
# library loaded in front of the C library, as a broken disk, a full one, a file-size limit or a
# file system without unnamed files, modes or owners makes them fail. A failure that loses the
# picture must be reported in one line with status 1, leaving the folder as it was; a missing
# feature that the writer can do without must give the whole picture, with status 0, saying
# nothing, and no temporary file left.
#
# Usage: check_failing_calls.sh PLOTGRAPH FAILING_ALLOCATIONS_LIBRARY
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../preload-helpers.sh"

readArguments FAILING_ALLOCATIONS_LIBRARY "" "$@"
makeWorkFolder

for file in plot.png plot.svg; do
    "$program" --render "$work/$file" || { echo "plotgraph --render $file fails alone" >&2; exit 1; }
done

# One run: NAME, the FILE written, whether an older picture is there, the calls to fail
# (NAME:ERROR,...), the file-size limit in blocks of 1024 bytes (or unlimited), and what must come
# of it: "whole" for the whole picture, or the reason the one line must give.
check() {
    local name=$1 file=$2 older=$3 calls=$4 sizeLimit=$5 expect=$6
    local folder=$work/run
    rm -rf "$folder" && mkdir "$folder"
    if [[ $older == older ]]; then
        printf 'an older picture' >"$folder/$file"
        chmod 0640 "$folder/$file"
    fi
    local before
    before=$(find "$folder" -mindepth 1 -printf '%f inode %i, %s bytes, mode %m\n')
    local status=0
    # Only the program is given the library and the limit.
    (ulimit -f "$sizeLimit" && PLOTGRAPH_FAIL_CALL=$calls LD_PRELOAD="$library" \
        exec "$program" --render "$folder/$file") >"$work/out" 2>"$work/errors" || status=$?
    local errors
    errors=$(cat "$work/errors")
    local entries
    entries=$(cd "$folder" && ls -A)
    if [[ $expect == whole ]]; then
        ((status == 0)) || fault "$name: status $status, saying '$errors'"
        [[ -z $errors && ! -s $work/out ]] || fault "$name: said '$errors'"
        [[ $entries == "$file" ]] || fault "$name: left ${entries//$'\n'/ }"
        cmp -s "$folder/$file" "$work/$file" || fault "$name: not the whole picture"
        return
    fi
    local expected="plotgraph: error 75: Cannot write '$folder/$file': $expect"
    ((status == 1)) || fault "$name: status $status, not 1, saying '$errors'"
    [[ $errors == "$expected" ]] || fault "$name: said '$errors', not '$expected'"
    local after
    after=$(find "$folder" -mindepth 1 -printf '%f inode %i, %s bytes, mode %m\n')
    [[ $after == "$before" ]] || fault "$name: left '$after' where was '$before'"
}

noUnnamed=O_TMPFILE:EOPNOTSUPP
table=(
    "FsyncFailsForANewPicture plot.png new fsync:EIO unlimited Input/output error"
    "FsyncFailsOverAnOlderOne plot.svg older fsync:ENOSPC unlimited No space left on device"
    "FsyncFailsForANamedTemporary plot.png older $noUnnamed,fsync:EDQUOT unlimited Disk quota exceeded"
    "LinkingTheUnnamedFileFails plot.svg new linkat:EIO unlimited Input/output error"
    "NoUnnamedFileCanBeLinked plot.png older linkat:ENOENT unlimited whole"
    "RenameFailsForANewPicture plot.svg new renameat2:EIO unlimited Input/output error"
    "ExchangeFailsOverAnOlderOne plot.png older renameat2:EIO unlimited Input/output error"
    "NoRenameat2ForANewPicture plot.png new renameat2:EINVAL unlimited whole"
    "NoRenameat2OverAnOlderOne plot.svg older renameat2:ENOSYS unlimited whole"
    "NoModesOnTheFileSystem plot.png older fchmod:ENOSYS unlimited whole"
    "ModesRefusedByTheFileSystem plot.svg older fchmod:EPERM unlimited whole"
    "NoOwnersOnTheFileSystem plot.svg older fchown:ENOSYS unlimited whole"
    "ModeFailsForAnotherReason plot.png older fchmod:EIO unlimited Input/output error"
    "PastTheFileSizeLimit plot.png older none 1 File too large"
    "PastTheFileSizeLimitWithoutUnnamedFiles plot.svg new $noUnnamed 1 File too large"
)
for row in "${table[@]}"; do
    read -r name file older calls sizeLimit expect <<<"$row"
    check "$name" "$file" "$older" "$calls" "$sizeLimit" "$expect"
done

finish "every failing call was reported or done without, and nothing was left behind"
