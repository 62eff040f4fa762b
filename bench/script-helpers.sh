# What the benchmark scripts share: their start, installing the Debian packages they need, their
# servers, and medians.

# The folder of the scripts and the repository's root.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
# Sourced by the scripts beside it.

# Installs those of the packages that are missing, through apt-get as root or with sudo.
require_packages() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    ((${#missing[@]} == 0)) && return 0
    local as_root=()
    ((EUID == 0)) || as_root=(sudo)
    echo "Installing: ${missing[*]}" >&2
    "${as_root[@]}" apt-get update -q >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >&2
}

# The median of the numbers given, one a line, on standard input.
median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Now in microseconds; the decimal point of EPOCHREALTIME follows the locale.
now_us() {
    echo "${EPOCHREALTIME//[!0-9]/}"
}

# numerator / denominator to three decimals.
ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f\n", a / b }'
}

# The start of a script that times plotgraph against a bare program under servers of its own:
# checks that both programs are there and that RUNS is a number of at least LEAST (status 2
# otherwise), installs the packages the X clients need, and makes the folder $work, removed with
# the servers (xvfb_pid, bus_pid) once the script exits.
# Usage: start_comparison SCRIPT_NAME PLOTGRAPH BARE RUNS LEAST
start_comparison() {
    local script=$1 runs=$4 least=$5 executable
    for executable in "$2" "$3"; do
        if [[ ! -x $executable ]]; then
            echo "$script: no program at $executable; build it first or give its path" >&2
            exit 2
        fi
    done
    if ! [[ $runs =~ ^[0-9]+$ ]] || ((runs < least)); then
        echo "$script: RUNS must be a number of at least $least" >&2
        exit 2
    fi
    require_packages xvfb python3 python3-xlib dbus-daemon
    work=$(mktemp -d)
    xvfb_pid=""
    bus_pid=""
    trap stop_servers EXIT
}

# Stops the servers the script started and removes $work.
stop_servers() {
    stop_processes "$bus_pid" "$xvfb_pid"
    rm -rf "$work"
}

# Starts an Xvfb of the script's own under $work and exports DISPLAY, with a private runtime
# folder as in a user's session (Qt then says nothing about it); sets xvfb_pid for the caller to
# stop. -displayfd lets the server pick a free display itself; it writes the number once it
# accepts clients. The timeout is a watchdog should the script be killed outright.
# Usage: start_private_xvfb SCRIPT_NAME WATCHDOG_SECONDS
start_private_xvfb() {
    local script=$1 watchdog=$2
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset XAUTHORITY
    timeout -s TERM -k 5 "$watchdog" Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
        -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local wait
    for ((wait = 0; wait < 100; ++wait)); do
        [[ -s $work/display ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [[ ! -s $work/display ]]; then
        echo "$script: Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    export DISPLAY=":$(tr -dc '0-9' <"$work/display")"
}

# Starts a session bus of the script's own under $work and exports DBUS_SESSION_BUS_ADDRESS; sets
# bus_pid for the caller to stop. The timeout is a watchdog should the script be killed outright.
# Usage: start_private_session_bus SCRIPT_NAME WATCHDOG_SECONDS
start_private_session_bus() {
    local script=$1 watchdog=$2
    timeout -s TERM -k 5 "$watchdog" dbus-daemon --session --nofork \
        --address="unix:path=$work/bus" --print-address=3 3>"$work/bus-address" \
        >"$work/bus.log" 2>&1 &
    bus_pid=$!
    local wait
    for ((wait = 0; wait < 100; ++wait)); do
        [[ -s $work/bus-address ]] && break
        kill -0 "$bus_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [[ ! -s $work/bus-address ]]; then
        echo "$script: the session bus did not start:" >&2
        cat "$work/bus.log" >&2
        exit 1
    fi
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus-address")
    export DBUS_SESSION_BUS_ADDRESS
}

# Takes a script's PROGRAM and RUNS arguments, each with its default: sets program, the absolute
# path of an executable, and runs, a number of at least LEAST; exits 2 with a line otherwise.
# Usage: take_program_and_runs SCRIPT_NAME DEFAULT_PROGRAM DEFAULT_RUNS LEAST [PROGRAM [RUNS]]
take_program_and_runs() {
    local name=$1 least=$4
    program=${5:-$2}
    runs=${6:-$3}
    if [[ ! -x $program ]]; then
        echo "$name: no program at $program; build it first or give its path" >&2
        exit 2
    fi
    if ! [[ $runs =~ ^[0-9]+$ ]] || ((runs < least)); then
        echo "$name: RUNS must be a number of at least $least" >&2
        exit 2
    fi
    program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
}

# Ends each process named by its id, where one is given, and waits for it.
stop_processes() {
    local pid
    for pid in "$@"; do
        if [[ -n $pid ]]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
}
