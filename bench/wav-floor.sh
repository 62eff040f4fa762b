#!/usr/bin/env bash
# The whole-process wall-clock time of `plotgraph --render FILE.wav` against a bare process that
# loads the same libraries (libsndfile's with them) and only writes the same sound's bytes, with
# the same fsync (plotgraph_bare_wave_writer beside the program's build): what the loader and the
# kernel cost before --render does anything of its own. After a warm-up of each, the two run in
# turns; the medians and the ratio are printed.
#
# Usage: bench/wav-floor.sh [PLOTGRAPH [RUNS]]
#   PLOTGRAPH  the program, build/app/plotgraph under the repository's root unless given
#   RUNS       runs of each, at least 10 (21 unless given)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
source "$here/script-helpers.sh"

take_program_and_runs wav-floor.sh "$root/build/app/plotgraph" 21 10 "$@"
bare_writer=$(dirname "$program")/../bench/plotgraph_bare_wave_writer
wave_module=$(dirname "$program")/../lib/plotgraph/plotgraph-wave.so
for file in "$bare_writer" "$wave_module"; do
    [[ -e $file ]] || { echo "wav-floor.sh: no $file; build the benchmarks first" >&2; exit 2; }
done
require_packages python3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The floor maps what --render FILE.wav maps, the program's own core and module aside.
libraries() { ldd "$@" | awk 'NF > 1 && $1 !~ /^(libplotgraph-core|plotgraph-)/ { print $1 }' | sort -u; }
if ! differing=$(diff <(libraries "$program" "$wave_module") <(libraries "$bare_writer")); then
    echo "wav-floor.sh: $bare_writer maps other libraries than --render FILE.wav:" >&2
    echo "$differing" >&2
    exit 1
fi

"$program" --render "$work/reference.wav"
result=$(python3 "$here/spawn-timer.py" "$runs" "$program" --render "$work/run.wav" ::: \
    "$bare_writer" --sync "$work/reference.wav" "$work/bare.wav")
render_wall=$(sed -n 1p <<<"$result" | cut -d' ' -f1)
bare_wall=$(sed -n 2p <<<"$result" | cut -d' ' -f1)
echo "--render FILE.wav: median $render_wall us; the bare writer with fsync: $bare_wall us ($runs runs)"
echo "  wav wall-clock ratio plotgraph/bare writer with fsync: $(ratio "$render_wall" "$bare_wall")"
