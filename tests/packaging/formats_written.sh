# The kinds of file the program writes, in capitals (PNG SVG PDF WAV), as the program itself lists
# their endings when --render is given one it does not write. Sourced by the packaging checks.
#
# Usage: formats_written PROGRAM
formats_written() {
    local said
    said=$(LC_ALL=C.UTF-8 LANGUAGE= "$1" --render plotgraph.unknown-ending 2>&1 >/dev/null) || true
    said=$(grep -m1 'must end in' <<<"$said")
    grep -o '\.[a-z0-9]\+' <<<"${said#*must end in}" | tr -d . | tr '[:lower:]' '[:upper:]'
}
