#!/usr/bin/env bash
# Puts something else at the label font's path, in a private mount namespace so that nobody else
# sees it: a named pipe, a folder, another font of DejaVu's, and the font being cut short and
# written again while it is read. plotgraph --render (PNG and SVG) must end at once with one line
# naming the font, status 1 and no file; a run that gets the whole font draws the usual picture;
# never a hang, never a signal.
#
# Usage: check_font_path.sh PLOTGRAPH FONT_FILE
# Exits 77 (skipped) where no mount namespace can be had.
set -uo pipefail

if (($# != 2)); then
    echo "usage: $0 PLOTGRAPH FONT_FILE" >&2
    exit 2
fi
program=$1 font=$2
fontFolder=$(dirname "$font")

if [[ ${PLOTGRAPH_IN_MOUNT_NAMESPACE:-} != yes ]]; then
    [[ -f $font ]] || { echo "FAIL the label font '$font' is not installed" >&2; exit 1; }
    # As root a mount namespace of its own; otherwise with a user namespace, where the kernel
    # allows those, in which the user is root.
    asRoot=(-r)
    ((EUID == 0)) && asRoot=()
    if ! unshare "${asRoot[@]}" -m --propagation private true 2>/dev/null; then
        echo "no private mount namespace is allowed here: the font's path cannot be changed"
        exit 77
    fi
    PLOTGRAPH_IN_MOUNT_NAMESPACE=yes exec unshare "${asRoot[@]}" -m --propagation private \
        bash "$0" "$@"
fi

faults=0
fault() {
    echo "FAIL $*" >&2
    faults=$((faults + 1))
}

work=$(mktemp -d)
trap 'kill "${writer:-}" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/fonts" "$work/out" "$work/other"
cp "$font" "$work/font.ttf"
# Other fonts of DejaVu's, from where their packages put them, before the folder is covered.
for other in DejaVuSerif.ttf DejaVuSans-Bold.ttf; do
    [[ -f $fontFolder/$other ]] && cp "$fontFolder/$other" "$work/other/"
done
for format in png svg; do
    "$program" --render "$work/expected.$format" || { echo "FAIL --render .$format alone" >&2; exit 1; }
done
# The font's folder, seen only in this namespace, becomes one of this test's own.
if ! mount --bind "$work/fonts" "$fontFolder"; then
    echo "cannot bind a folder over '$fontFolder' here: the font's path cannot be changed"
    exit 77
fi

# One run for each format with what stands at the path; REASON is what the line must end with.
expectRefusal() {
    local name=$1 reason=$2 format status errors
    for format in png svg; do
        status=0
        errors=$(timeout 10 "$program" --render "$work/out/plot.$format" 2>&1) || status=$?
        if ((status == 124)); then
            fault "$name, .$format: still running after 10 seconds"
        elif ((status != 1)); then
            fault "$name, .$format: status $status, saying '$errors'"
        elif [[ $errors != "plotgraph: error 53: Cannot read the label font '$font': $reason" ]]; then
            fault "$name, .$format: said '$errors'"
        fi
        [[ -z $(ls -A "$work/out") ]] || fault "$name, .$format: left $(ls -A "$work/out")"
        rm -rf "${work:?}/out/"*
    done
}

mkfifo "$font"
expectRefusal "a named pipe" "it is not a regular file"
rm "$font"

mkdir "$font"
expectRefusal "a folder" "it is not a regular file"
rmdir "$font"

if [[ -f $work/other/DejaVuSerif.ttf ]]; then
    cp "$work/other/DejaVuSerif.ttf" "$font"
    expectRefusal "DejaVu Serif" \
        "it holds the font 'DejaVu Serif' in the style 'Book', not DejaVu Sans in the style Book"
else
    echo "DejaVuSerif.ttf (fonts-dejavu-extra) is not installed: another family is not tried"
fi
if [[ -f $work/other/DejaVuSans-Bold.ttf ]]; then
    cp "$work/other/DejaVuSans-Bold.ttf" "$font"
    expectRefusal "DejaVu Sans Bold" \
        "it holds the font 'DejaVu Sans' in the style 'Bold', not DejaVu Sans in the style Book"
fi

# The font cut short and written again, over and over, while the program reads it: each run
# either reads it whole and draws the usual picture or says that it could not read the font.
cp "$work/font.ttf" "$font"
(while :; do
    : >"$font"
    cat "$work/font.ttf" >"$font"
done) &
writer=$!
declare -A outcomes=()
for run in $(seq 1 150); do
    format=png
    ((run % 2 == 0)) && format=svg
    status=0
    errors=$(timeout 10 "$program" --render "$work/out/plot.$format" 2>&1) || status=$?
    if ((status == 0)); then
        cmp -s "$work/out/plot.$format" "$work/expected.$format" ||
            fault "shrinking font, run $run: another picture"
        outcomes[drawn]=$((${outcomes[drawn]:-0} + 1))
    elif ((status == 1)) && [[ $errors == "plotgraph: error 53: Cannot read the label font '$font': "* &&
        $errors != *$'\n'* ]]; then
        outcomes[refused]=$((${outcomes[refused]:-0} + 1))
        [[ -z $(ls -A "$work/out") ]] || fault "shrinking font, run $run: left $(ls -A "$work/out")"
    else
        fault "shrinking font, run $run, .$format: status $status, saying '$errors'"
    fi
    rm -rf "${work:?}/out/"*
done
kill "$writer"
wait "$writer" 2>/dev/null

if ((faults != 0)); then
    echo "$faults runs went wrong" >&2
    exit 1
fi
echo "every font at the path that is not the labels' was refused in one line;" \
    "with the font changing under it: ${outcomes[drawn]:-0} drawn, ${outcomes[refused]:-0} refused"
