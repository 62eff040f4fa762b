#!/usr/bin/env bash
# The program's two catalogues against its code.
#
#   check   fails unless every .po translates every message the code marks with
#           platform::translated(), and nothing more, with no entry fuzzy, untranslated or left
#           over, each keeping its text's placeholders; and unless every .ts is what lupdate
#           makes of the window's code, each text translated, finished and keeping its
#           placeholders.
#   update  brings every .po up to date with the code's messages (lupdate updates the .ts files,
#           through the update_translations target).
#
# Usage: catalogues.sh check|update SOURCE_DIR XGETTEXT MSGMERGE MSGFMT MSGCMP LUPDATE LRELEASE
#            LCONVERT
set -uo pipefail

if (($# != 9)) || [[ $1 != check && $1 != update ]]; then
    echo "usage: $0 check|update SOURCE_DIR XGETTEXT MSGMERGE MSGFMT MSGCMP LUPDATE LRELEASE" \
        "LCONVERT" >&2
    exit 2
fi
mode=$1 source=$2 xgettext=$3 msgmerge=$4 msgfmt=$5 msgcmp=$6 lupdate=$7 lrelease=$8
lconvert=$9
# The tools read and write UTF-8 whatever the caller's locale is.
export LC_ALL=C.UTF-8
unset LANGUAGE

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=0

fault() {
    echo "FAIL $*" >&2
    faults=$((faults + 1))
}

cd "$source" || exit 2

# The messages of the code without a toolkit: gettext's. Only file names as locations, and no header
# with a date, so that an edit elsewhere in a file, or the day it runs, changes no catalogue.
find app platform window plot -path platform/qt -prune -o \( -name '*.cpp' -o -name '*.h' \) \
    -print | LC_ALL=C sort >"$work/gettext-sources"
if ! "$xgettext" --language=C++ --from-code=UTF-8 --keyword=translated --add-location=file \
    --omit-header --files-from="$work/gettext-sources" \
    --output="$work/plotgraph.pot"; then
    echo "xgettext could not read the code" >&2
    exit 1
fi

for po in translations/*.po; do
    if [[ $mode == update ]]; then
        "$msgmerge" --quiet --update --backup=none --no-fuzzy-matching --add-location=file \
            "$po" "$work/plotgraph.pot" || fault "$po: msgmerge failed"
        continue
    fi
    # Every message of the code translated, fuzzy and untranslated entries counting as missing;
    "$msgcmp" --no-fuzzy-matching "$po" "$work/plotgraph.pot" ||
        fault "$po: a message of the code has no translation"
    # and the file as its update leaves it: no entry the code no longer has, none kept as
    # obsolete, the messages in the code's order.
    "$msgmerge" --quiet --no-fuzzy-matching --add-location=file --output-file="$work/merged.po" \
        "$po" "$work/plotgraph.pot" || fault "$po: msgmerge failed"
    diff -u "$po" "$work/merged.po" >&2 ||
        fault "$po: not up to date with the code; build the target update_translations"
    # The placeholders of every translation are those of its English text, and all are finished.
    statistics=$("$msgfmt" --check --statistics --output-file=/dev/null "$po" 2>&1) ||
        fault "$po: msgfmt: $statistics"
    if [[ $statistics != *" translated messages." && $statistics != *" translated message." ]]; then
        fault "$po: $statistics"
    fi
done

if [[ $mode == check ]]; then
    # The window's texts: lupdate on a copy adds what is missing and drops what is no longer in
    # the code, so the copy differs from the file exactly when the file is out of date.
    find platform/qt \( -name '*.cpp' -o -name '*.h' \) -print | LC_ALL=C sort >"$work/qt-sources"
    for ts in translations/*.ts; do
        cp "$ts" "$work/current.ts"
        if ! "$lupdate" -silent -no-obsolete -locations none $(cat "$work/qt-sources") \
            -ts "$work/current.ts"; then
            fault "$ts: lupdate failed"
            continue
        fi
        diff -u "$ts" "$work/current.ts" >&2 ||
            fault "$ts: not up to date with the code; build the target update_translations"
        release=$("$lrelease" "$work/current.ts" -qm "$work/current.qm" 2>&1) ||
            fault "$ts: lrelease: $release"
        if [[ $release != *" finished and 0 unfinished)"* || $release == *Ignored* ]]; then
            fault "$ts: $release"
        fi
        # Each translation keeps its text's placeholders, %1 and on, as msgfmt checks Qt's
        # formats in the catalogue lconvert makes of it.
        "$lconvert" -i "$work/current.ts" -of po -o "$work/current-ts.po" ||
            fault "$ts: lconvert failed"
        "$msgfmt" --check-format --output-file=/dev/null "$work/current-ts.po" ||
            fault "$ts: a translation does not keep its text's placeholders"
    done
fi

if ((faults > 0)); then
    echo "$faults fault(s)" >&2
    exit 1
fi
if [[ $mode == check ]]; then
    echo "every message and every window text is translated"
fi
