#!/bin/bash
# Usage: check_manual_page.sh PAGE
# The manual page as the page is installed, read by mandoc as well as by groff (check_install.sh
# reads it with man): mandoc's lint, style notes included, finds nothing in it, so that a request
# only groff knows never reaches a reader with mandoc.
set -uo pipefail
page=$1
command -v mandoc >/dev/null || { echo "mandoc is missing (install the package mandoc)"; exit 1; }
said=$(mandoc -Tlint -W style "$page" 2>&1)
status=$?
[ -z "$said" ] || echo "$said"
if [ "$status" -ne 0 ] || [ -n "$said" ]; then
    echo "mandoc -Tlint found faults in $page"
    exit 1
fi
echo "mandoc -Tlint finds nothing in $page"
