#!/bin/bash
# Usage: validate_metadata.sh DESKTOP_ENTRY METAINFO PROGRAM LINGUAS
# Both validators must accept the files without errors or warnings, and the two files must
# name the same application, icon and binary, or the desktop would not connect them. The
# description names every kind of file the program writes. Every language of LINGUAS has its
# name, comment and keywords in the entry, and its name, summary and every paragraph in the
# metainfo.
set -euo pipefail
desktop=$1
metainfo=$2
program=$3
linguas=$4
status=0
source "$(dirname "$0")/formats_written.sh"

output=$(desktop-file-validate "$desktop" 2>&1) || status=1
[ -z "$output" ] || echo "$output"
if grep -Eq ': (error|warning): ' <<<"$output"; then
    status=1
fi

# Pedantic notes are shown but do not fail: the one left is the capital letter of the app id,
# which the desktop already knows the program by.
appstreamcli validate --no-net --strict --pedantic "$metainfo" || status=1

languages=$(grep -v '^#' "$linguas")
[ -n "$languages" ] || { echo "$linguas names no language"; status=1; }
paragraphs=$(grep -c '^ *<p>' "$metainfo")
for language in $languages; do
    for key in Name GenericName Comment Keywords; do
        grep -Eq "^$key\[$language\]=.+" "$desktop" || { echo "the desktop entry has no $key[$language]"; status=1; }
    done
    for element in name summary developer_name; do
        grep -Eq "<$element xml:lang=\"$language\">[^<]+</$element>" "$metainfo" ||
            { echo "the metainfo has no <$element xml:lang=\"$language\">"; status=1; }
    done
    translated=$(grep -c "<p xml:lang=\"$language\">" "$metainfo")
    [ "$translated" -eq "$paragraphs" ] ||
        { echo "the metainfo has $translated of its $paragraphs paragraphs in $language"; status=1; }
done

app_id=$(basename "$desktop" .desktop)
grep -Fqx "Icon=$app_id" "$desktop" || { echo "Icon= is not $app_id"; status=1; }
grep -Fq "<id>$app_id</id>" "$metainfo" || { echo "metainfo id is not $app_id"; status=1; }
grep -Fq "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    { echo "metainfo does not launch $app_id.desktop"; status=1; }
exec_binary=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
grep -Fq "<binary>$exec_binary</binary>" "$metainfo" ||
    { echo "metainfo does not provide the binary '$exec_binary' that Exec= runs"; status=1; }

formats=$(formats_written "$program")
[ -n "$formats" ] || { echo "the program listed no endings"; status=1; }
for format in $formats; do
    grep -Eq "\b$format\b" "$metainfo" || { echo "the metainfo's description does not name $format"; status=1; }
done

exit $status
