#!/bin/bash
# Usage: check_completion.sh COMPLETION_FILE
# Loads the bash completion the package installs beside bash-completion's own functions and checks
# what it offers for a table of command lines, in a folder of pictures, other files and a folder.
set -euo pipefail
completion=$(realpath "$1")
library=/usr/share/bash-completion/bash_completion
[ -f "$library" ] || { echo "bash-completion is not installed: no $library"; exit 1; }
bash -n "$completion" || { echo "$completion is not valid bash"; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
touch a.png B.SVG c.pdf d.wav e.csv notes.txt
mkdir pictures

# Each line: the command line up to the cursor, a tab, the words offered, sorted.
cases="plotgraph --re	--render
plotgraph 	--calls --help --render --version -h
plotgraph --render 	B.SVG a.png c.pdf d.wav e.csv pictures
plotgraph --render=	B.SVG a.png c.pdf d.wav e.csv pictures
plotgraph -render p	pictures
plotgraph --calls 	
plotgraph --render a.png 	"

status=0
while IFS=$'\t' read -r line expected; do
    # shellcheck disable=SC2016 # expanded by the inner bash
    offered=$(LINE=$line bash -c '
        source "$1"
        source "$2"
        # The words as bash splits them: at blanks, with "=" a word of its own.
        read -ra COMP_WORDS <<<"${LINE//=/ = }"
        [[ $LINE == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMP_LINE=$LINE
        COMP_POINT=${#LINE}
        complete_function=$(complete -p plotgraph | sed -n "s/.*-F \([^ ]*\) .*/\1/p")
        "$complete_function" plotgraph "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}" | sort | paste -sd " "
    ' check "$library" "$completion")
    if [ "$offered" != "$expected" ]; then
        echo "'$line<TAB>' offers '$offered', expected '$expected'"
        status=1
    fi
done <<<"$cases"
exit $status
