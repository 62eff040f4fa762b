#!/bin/bash
# Usage: validate_metadata.sh DESKTOP_ENTRY METAINFO PROGRAM
# Both validators must accept the files without errors or warnings, and the two files must
# name the same application, icon and binary, or the desktop would not connect them. The
# description names every kind of file the program writes.
set -euo pipefail
desktop=$1
metainfo=$2
program=$3
status=0
source "$(dirname "$0")/formats_written.sh"

output=$(desktop-file-validate "$desktop" 2>&1) || status=1
[ -z "$output" ] || echo "$output"
if grep -Eq ': (error|warning): ' <<<"$output"; then
    status=1
fi

appstreamcli validate --no-net --strict "$metainfo" || status=1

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
