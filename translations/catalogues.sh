#!/usr/bin/env bash
# The program's catalogues against its code. Every text of the program's own, the window's too,
# goes through gettext, so one look at each .po covers them all.
#
#   check   fails unless every .po translates every text the code marks with
#           platform::translated() (or platform::translatable()) and those of the desktop entry
#           and the metainfo, and nothing more, with no entry fuzzy, untranslated or left over,
#           each keeping its text's placeholders; and unless no text is left to Qt's
#           translate(), which has no catalogue.
#   update  brings every .po up to date with the code's texts (the target update_translations).
#
# Usage: catalogues.sh check|update SOURCE_DIR XGETTEXT MSGMERGE MSGFMT MSGCMP
set -uo pipefail

if (($# != 6)) || [[ $1 != check && $1 != update ]]; then
    echo "usage: $0 check|update SOURCE_DIR XGETTEXT MSGMERGE MSGFMT MSGCMP" >&2
    exit 2
fi
mode=$1 source=$2 xgettext=$3 msgmerge=$4 msgfmt=$5 msgcmp=$6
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

# Only file names as locations, and the header without its date, so that an edit elsewhere in a
# file, or the day it runs, changes no catalogue. The header stays for its charset: without one
# xgettext writes ASCII, and a text such as "Save As…" would be cut short.
find app platform text files picture sound window plot web \( -name '*.cpp' -o -name '*.h' \) -print | LC_ALL=C sort \
    >"$work/sources"
if ! "$xgettext" --language=C++ --from-code=UTF-8 --keyword=translated --keyword=translatable \
    --add-location=file --files-from="$work/sources" --output="$work/plotgraph.pot"; then
    echo "xgettext could not read the code" >&2
    exit 1
fi
# The desktop entry's and the metainfo's texts, which msgfmt merges into them at build time.
if ! "$xgettext" --join-existing --from-code=UTF-8 --add-location=file \
    --output="$work/plotgraph.pot" data/desktop-entry.desktop.in data/plotgraph.metainfo.xml.in; then
    echo "xgettext could not read the desktop entry or the metainfo" >&2
    exit 1
fi
sed -i '/^"POT-Creation-Date: /d' "$work/plotgraph.pot"

for po in translations/*.po; do
    # The file as it should be: the code's texts in the code's order, each with its translation.
    if ! "$msgmerge" --quiet --no-fuzzy-matching --add-location=file \
        --output-file="$work/merged.po" "$po" "$work/plotgraph.pot"; then
        fault "$po: msgmerge failed"
        continue
    fi
    if [[ $mode == update ]]; then
        cmp -s "$po" "$work/merged.po" || cp "$work/merged.po" "$po" || fault "$po: not written"
        continue
    fi
    # Every text of the code translated, fuzzy and untranslated entries counting as missing;
    "$msgcmp" --no-fuzzy-matching "$po" "$work/plotgraph.pot" ||
        fault "$po: a text of the code has no translation"
    # and the file as its update leaves it.
    diff -u "$po" "$work/merged.po" >&2 ||
        fault "$po: not up to date with the code; build the target update_translations"
    # The placeholders of every translation are those of its English text, and all are finished.
    statistics=$("$msgfmt" --check --statistics --output-file=/dev/null "$po" 2>&1) ||
        fault "$po: msgfmt: $statistics"
    if [[ $statistics != *" translated messages." && $statistics != *" translated message." ]]; then
        fault "$po: $statistics"
    fi
done

# A text handed to Qt's translate() would find no catalogue and stay English in every language.
if [[ $mode == check ]] && xargs grep -HnE \
    '\b(QCoreApplication::translate|QT_TRANSLATE_NOOP|QT_TR_NOOP|tr)\(' \
    <"$work/sources" >&2; then
    fault "Qt's translate() above: mark the text with platform::translated() instead"
fi

if ((faults > 0)); then
    echo "$faults fault(s)" >&2
    exit 1
fi
if [[ $mode == check ]]; then
    echo "every text of the program is translated"
fi
