#!/bin/bash
# Runs the python script given with the arguments after it, in the first python3 on PATH that has
# numpy: Debian's python3-numpy belongs to the system interpreter, which need not come first on
# PATH. Exits 77, the tests' skip, where none has it.
set -euo pipefail
script=$1
shift
while read -r candidate; do
    if "$candidate" -c 'import numpy' 2>/dev/null; then
        PYTHONPATH=$(dirname "$script") exec "$candidate" "$script" "$@"
    fi
done < <(type -ap python3)
echo "skipped: no python3 on PATH can import numpy (install python3-numpy)"
exit 77
