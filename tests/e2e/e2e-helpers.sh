# Helpers that the end-to-end scripts share: messages, waits against the clock, ending the
# processes a script started, failing with the output that explains why, a private Xvfb, and
# counting pixels in screenshots, a window manager and waits for windows.
#
# Sourced by a script, which then runs with `set -u -o pipefail`. The script owns these variables,
# any of which may stay empty: step (what it is doing now), program_pid, program_log, xvfb_pid,
# xvfb_log, display_file, private_dir. It may define report_more to add its own processes and logs
# to a failure report.
# shellcheck shell=bash disable=SC2154,SC2034 # the variables above are the sourcing script's

set -u -o pipefail
e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$e2e_dir/form1-layout.sh"

say() { echo "[e2e] $*"; }

# Begins a script's run with its arguments: PLOTGRAPH, the program, and at most EXTRA more (none by
# default). Sets program; work to the current folder, where the screenshots and logs go; run to the
# start of their names there, work/NAME, with the logs of the servers and the program named after
# it; removes what an earlier run left there.
# Usage: begin_run NAME [EXTRA] -- "$@"
begin_run() {
    local name=$1 extra=0
    if [[ $2 != -- ]]; then
        extra=$2
        shift
    fi
    shift 2
    if (($# < 1 || $# > 1 + extra)); then
        echo "usage: $0 PLOTGRAPH" >&2
        exit 2
    fi
    program=$1 work=$PWD run=$PWD/$name
    rm -f "$run"-*
    xvfb_log=$run-xvfb.log display_file=$run-xvfb.display openbox_log=$run-openbox.log
    bus_log=$run-session-bus.log program_log=$run-plotgraph.log
    step="setup"
}

# Skips unless every TOOL is installed; fails unless the program given is one.
need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || skip "'$tool' is not installed"
    done
    [[ -x $program ]] || fail "'$program' is not an executable"
}

# Polling loops run against the clock, not a count of rounds, because one
# round (a screenshot and its analysis) takes a varying time.
# Usage: start_clock SECONDS; while in_time; do ...; done
start_clock() { deadline=$((${EPOCHREALTIME/./} + $1 * 1000000)); }
in_time() { ((${EPOCHREALTIME/./} < deadline)); }

# Ends the script with CTest's "skipped" status when something it needs is not installed.
skip() {
    echo "[e2e] SKIPPED: $*"
    exit 77
}

fail() {
    echo "[e2e] FAILED at step '$step': $*" >&2
    if [[ -n ${program_pid:-} ]] && ! kill -0 "$program_pid" 2>/dev/null; then
        wait "$program_pid"
        local status=$?
        program_pid=""
        if ((status > 128)); then
            echo "[e2e] plotgraph was killed by signal $((status - 128)) ($(kill -l "$status"))" >&2
        else
            echo "[e2e] plotgraph exited with status $status" >&2
        fi
    fi
    if [[ -n ${xvfb_pid:-} ]] && ! kill -0 "$xvfb_pid" 2>/dev/null; then
        wait "$xvfb_pid"
        echo "[e2e] Xvfb is no longer running (status $?)" >&2
        xvfb_pid=""
    fi
    show_log Xvfb "${xvfb_log:-}"
    show_log plotgraph "${program_log:-}"
    if declare -F report_more >/dev/null; then
        report_more
    fi
    exit 1
}

# The last lines of a log, if it has any, for a failure report.
show_log() {
    local name=$1 file=$2
    if [[ -s $file ]]; then
        echo "[e2e] $name output:" >&2
        tail -n 20 "$file" | sed 's/^/    /' >&2
    fi
}

# For report_more: says so when a process the script started is no longer running, then shows
# its log, headed NAME or LOG_TITLE when given.
# Usage: report_process NAME PID LOG [LOG_TITLE]
report_process() {
    local name=$1 pid=$2 log=$3 title=${4:-$1}
    if [[ -n $pid ]] && ! kill -0 "$pid" 2>/dev/null; then
        echo "[e2e] $name is no longer running" >&2
    fi
    show_log "$title" "$log"
}

# However the script ends, ends the processes whose ids are in the variables named, in that
# order, and removes private_dir; an interrupt fails the step at hand. Those variables and
# private_dir start empty.
# Usage: clean_up_on_exit program_pid xvfb_pid
clean_up_on_exit() {
    local name
    for name in "$@"; do
        printf -v "$name" '%s' ""
    done
    private_dir=""
    stopped_on_exit=("$@")
    trap clean_up EXIT
    trap 'fail "interrupted"' INT TERM
}

clean_up() {
    local status=$? name
    trap - EXIT INT TERM
    for name in "${stopped_on_exit[@]}"; do
        stop_process "${!name}"
    done
    [[ -n ${private_dir:-} ]] && rm -rf "$private_dir"
    exit "$status"
}

# Ends a process started here: politely first, then for sure.
stop_process() {
    local pid=$1
    [[ -n $pid ]] || return 0
    if kill -0 "$pid" 2>/dev/null; then
        kill -TERM "$pid" 2>/dev/null
        for _ in $(seq 30); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null
    fi
    wait "$pid" 2>/dev/null
    return 0
}

# Waits up to 10 s for plotgraph to end after WHAT; sets exit_status.
wait_for_exit() {
    start_clock 10
    while in_time; do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && fail "plotgraph still runs 10 s after $1"
    wait "$program_pid"
    exit_status=$?
    program_pid=""
}

# Waits for plotgraph to end after WHAT, with status 0 and nothing written.
expect_quiet_exit() {
    wait_for_exit "$1"
    [[ $exit_status -eq 0 ]] || fail "plotgraph exited with status $exit_status after $1, expected 0"
    [[ ! -s $program_log ]] || fail "plotgraph wrote to its output, expected nothing"
}

# Ends the script as passed, saying so with the WORDS given.
pass() {
    step="done"
    say "PASSED${*:+ ($*)}"
    exit 0
}

# Waits up to 20 s for plotgraph to show one window named exactly NAME that `xdotool search
# OPTIONS` finds; WHAT is what a failure calls it ("window", "visible window"). Sets found_window.
# Usage: await_named_window NAME WHAT [OPTIONS]
await_named_window() {
    local name=$1 what=$2 found
    shift 2
    found_window=""
    start_clock 20
    while in_time; do
        kill -0 "$program_pid" 2>/dev/null || fail "plotgraph ended before showing a $what '$name'"
        found=$(xdotool search "$@" --name "^$name\$" 2>/dev/null)
        if [[ -n $found ]]; then
            [[ $(wc -l <<<"$found") -eq 1 ]] || fail "more than one window named '$name': $found"
            found_window=$found
            return 0
        fi
        sleep 0.1
    done
    fail "no $what named '$name' within 20 s"
}

# Waits for Form1 as await_named_window does; sets window.
# Usage: find_form1 WHAT [OPTIONS]
find_form1() {
    local what=$1
    shift
    await_named_window Form1 "$what" "$@"
    window=$found_window
}

# Waits until plotgraph shows one visible window named exactly NAME; sets found_window to its id.
wait_for_window() { await_named_window "$1" "visible window" --onlyvisible; }

# Makes private_dir, a folder of this run's own in PARENT (by default the test's TMPDIR), with a
# home and a runtime folder in it for the programs started from here, and leaves out the user's
# own settings folders and X authority.
# Usage: make_private_home [PARENT]
make_private_home() {
    private_dir=$(mktemp -d -p "${1:-${TMPDIR:-/tmp}}")
    chmod 700 "$private_dir"
    mkdir -m 700 "$private_dir/home" "$private_dir/runtime"
    export HOME=$private_dir/home XDG_RUNTIME_DIR=$private_dir/runtime
    unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XAUTHORITY
}

# The first python3 on PATH that can import every module named, or nothing. Debian's python3-xlib
# and python3-pyatspi belong to the system interpreter, which need not be the first python3 on
# PATH (pyenv, virtualenvs).
python_with() {
    local candidate
    local imports
    imports=$(printf 'import %s;' "$@")
    while read -r candidate; do
        if "$candidate" -c "$imports" 2>/dev/null; then
            echo "$candidate"
            return 0
        fi
    done < <(type -ap python3)
    return 1
}

# Starts one Xvfb that lives at most WATCHDOG seconds; on success DISPLAY names it and it has
# answered a client. -displayfd lets the server pick a free display itself, so this runs beside
# other X servers and other runs of the tests. The timeout is a watchdog: should the script be
# killed outright, the server still goes away. -noreset keeps the server as it is when a
# short-lived client disconnects.
start_xvfb() {
    local watchdog=$1
    rm -f "$display_file"
    timeout -s TERM -k 5 "$watchdog" \
        Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -br -noreset \
        3>"$display_file" >>"$xvfb_log" 2>&1 &
    xvfb_pid=$!
    local number=""
    start_clock 10
    while in_time; do
        # The server writes the number and a newline once it accepts clients.
        if [[ -s $display_file && $(wc -l <"$display_file") -ge 1 ]]; then
            number=$(tr -dc '0-9' <"$display_file")
            break
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [[ -z $number ]]; then
        say "Xvfb did not report a display"
        return 1
    fi
    export DISPLAY=":$number"
    if ! xdotool getdisplaygeometry >/dev/null; then
        say "Xvfb reported $DISPLAY but does not answer there"
        return 1
    fi
    return 0
}

# A server that fails to come up is the machine's trouble, not the program's:
# try a fresh one before giving up.
start_xvfb_with_retries() {
    local watchdog=$1 attempt
    for attempt in 1 2 3; do
        start_xvfb "$watchdog" && break
        stop_process "$xvfb_pid"
        xvfb_pid=""
        [[ $attempt -lt 3 ]] || fail "no working Xvfb after 3 attempts, see $xvfb_log"
    done
}

# Number of pixels of exactly COLOUR inside GEOMETRY of FILE.
count_colour() {
    convert "$1" -crop "$2" +repage -alpha off \
        -fill black +opaque "$3" -fill white -opaque "$3" \
        -format '%[fx:round(mean*w*h)]' info:
}
count_red() { count_colour "$1" "$2" 'rgb(255,0,0)'; }

# Number of dark (text-coloured) pixels inside GEOMETRY of FILE.
count_dark() {
    convert "$1" -crop "$2" +repage -alpha off -colorspace gray \
        -threshold 25% -negate -format '%[fx:round(mean*w*h)]' info:
}

# Number of pixels that differ between two pictures of the same size; fails when they cannot be
# compared (a missing file, another size).
differing_pixels() {
    # compare writes the count to standard error, large counts in exponent form (1.2e+06), and
    # exits 1 when the pictures differ, 2 when it cannot compare them.
    local count
    count=$(compare -metric AE "$1" "$2" null: 2>&1)
    [[ $count =~ ^[0-9.]+(e[+]?[0-9]+)?$ ]] || return 1
    printf '%.0f\n' "$count"
}

# Starts a session bus of this run's own that lives at most WATCHDOG seconds, as dbus-run-session
# would but under this script's watchdog and cleanup, and exports its address; sets bus_pid. Started
# after the X server, so that the services it starts, the accessibility bus among them, see DISPLAY
# and the private runtime folder. Needs private_dir.
# Usage: start_session_bus LOG WATCHDOG
start_session_bus() {
    local log=$1 watchdog=$2 address_file=$private_dir/bus.address
    timeout -s TERM -k 5 "$watchdog" dbus-daemon --session --nofork --nopidfile \
        --address="unix:path=$private_dir/session-bus" --print-address=3 \
        3>"$address_file" >"$log" 2>&1 &
    bus_pid=$!
    start_clock 10
    while in_time; do
        [[ -s $address_file && $(wc -l <"$address_file") -ge 1 ]] && break
        kill -0 "$bus_pid" 2>/dev/null || fail "dbus-daemon ended at start"
        sleep 0.05
    done
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$address_file")
    [[ -n $DBUS_SESSION_BUS_ADDRESS ]] || fail "dbus-daemon gave no address within 10 s"
    export DBUS_SESSION_BUS_ADDRESS
    # Any accessibility bus of the user's session stays out of this.
    unset AT_SPI_BUS_ADDRESS NO_AT_BRIDGE QT_ACCESSIBILITY
}

# Starts the accessibility bus on the session bus: asking for its address starts it. It must be up
# before plotgraph starts, as Qt looks for it once, at start. Skips where at-spi2-core is missing;
# sets launcher_pid to the process that runs it, which the session bus started and which ends the
# accessibility bus and its registry with itself.
start_accessibility_bus() {
    local reply
    if ! reply=$(timeout 10 dbus-send --session --print-reply=literal --dest=org.a11y.Bus \
        /org/a11y/bus org.a11y.Bus.GetAddress 2>&1); then
        [[ $reply == *ServiceUnknown* ]] && skip "the accessibility bus is not installed (at-spi2-core)"
        fail "the accessibility bus did not start: $reply"
    fi
    launcher_pid=$(timeout 10 dbus-send --session --print-reply=literal \
        --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.Bus | awk '{ print $2 }')
    [[ $launcher_pid =~ ^[0-9]+$ ]] || fail "cannot tell which process runs the accessibility bus"
}

# Starts plotgraph on the private X server, exposed to assistive technology (there is no desktop
# here to ask Qt for it), and waits for its visible window Form1; sets program_pid and window.
start_accessible_program() {
    step="start plotgraph"
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" >"$program_log" 2>&1 &
    program_pid=$!
    step="find window Form1"
    find_form1 "visible window" --onlyvisible
}

# Sets readouts to what the trace says at the first, the second and the last sample: "x X  y Y",
# from the samples of the call listing, then the sample's place among them, "1 of 1800".
read_trace_readouts() {
    mapfile -t readouts < <("$program" --calls |
        awk '$1 == "PSet" && NF == 4 { last = "x " $2 "  y " $3; if (++n <= 2) first[n] = last }
             END { for (i = 1; i <= 2 && i <= n; i++) print first[i] ", " i " of " n
                   if (n > 0) print last ", " n " of " n }')
    [[ ${#readouts[@]} -eq 3 ]] || fail "--calls did not list the curve's samples"
}

# Fails unless the picture FILE is, pixel for pixel, EXPECTED; WHAT names the picture.
# Usage: expect_same_pixels FILE EXPECTED WHAT
expect_same_pixels() {
    local differing
    differing=$(differing_pixels "$1" "$2") || fail "cannot compare $3 $1 with $2"
    [[ $differing -eq 0 ]] || fail "$differing pixels of $3 $1 differ from $2"
}

# Starts openbox, with only the bindings the scripts use (Alt+F4 closes) so that a changed system
# configuration cannot change a test, and waits until it manages the screen; sets openbox_pid. It
# lives at most WATCHDOG seconds. PYTHON is a python3 that can import Xlib. Needs private_dir.
# Usage: start_openbox PYTHON LOG WATCHDOG
start_openbox() {
    local python=$1 log=$2 watchdog=$3 config=$private_dir/openbox.xml manager=""
    cat >"$config" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew></focus>
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
  </keyboard>
</openbox_config>
XML
    timeout -s TERM -k 5 "$watchdog" openbox --sm-disable --config-file "$config" >"$log" 2>&1 &
    openbox_pid=$!
    start_clock 10
    while in_time; do
        kill -0 "$openbox_pid" 2>/dev/null || fail "openbox ended at start"
        manager=$("$python" "$(dirname "${BASH_SOURCE[0]}")/window_manager_name.py") && break
        manager=""
        sleep 0.1
    done
    [[ $manager == Openbox ]] || fail "openbox did not take over the screen within 10 s (found '$manager')"
}


# Sets named to the visible windows of plotgraph named exactly NAME, one a line, leaving out the
# window EXCEPT; empty when there is none. Debian 12's xdotool ends with an X error when a window
# goes while it searches (a completer's list closing, a box answered): that search tells nothing
# of the windows named, and is made again, for up to 5 s.
# Usage: windows_named NAME [EXCEPT]
windows_named() {
    local output error until=$((${EPOCHREALTIME/./} + 5000000))
    while output=$(xdotool search --onlyvisible --name "^$1\$" 2>&1)
        error=$(grep -m 1 '^X Error' <<<"$output"); [[ -n $error ]]; do
        ((${EPOCHREALTIME/./} < until)) || fail "xdotool could not search the windows for 5 s: $error"
    done
    named=$(grep -x '[0-9][0-9]*' <<<"$output" | grep -vx "${2:-none}") || true
}

# Waits up to 20 s until plotgraph shows no visible window named NAME but EXCEPT; WHAT is the key
# or action after which it must have closed.
# Usage: wait_for_window_gone NAME WHAT [EXCEPT]
wait_for_window_gone() {
    local name=$1 what=$2 except=${3:-}
    start_clock 20
    while in_time; do
        windows_named "$name" "$except"
        [[ -z $named ]] && return 0
        kill -0 "$program_pid" 2>/dev/null || fail "plotgraph ended while '$name' was to close"
        sleep 0.1
    done
    fail "the window '$name' stayed open 20 s after $what"
}

# Waits up to 20 s until the picture in a screenshot of WINDOW holds the curve's red points, after
# WHAT; leaves the last screenshot in FILE. Needs form1-layout.sh.
# Usage: wait_for_red_picture WINDOW FILE WHAT
wait_for_red_picture() {
    local red=0
    start_clock 20
    while in_time; do
        import -window "$1" "png:$2" || fail "import could not capture window $1"
        red=$(count_red "$2" "$picture_geometry")
        ((red > 1000)) && return 0
        sleep 0.1
    done
    fail "no picture within 20 s of $3 (only $red red pixels), see $2"
}

# Starts PROGRAM on the X display in FOLDER (the current one by default), its output in LOG, keeps
# its process in program_pid and its window Form1 in window, and draws with Return on the button,
# which has the focus at start, awaiting the picture (in $run-after-return.png).
# Usage: start_form1_and_draw PROGRAM LOG [FOLDER]
start_form1_and_draw() {
    local program=$1 log=$2 folder=${3:-.}
    step="start plotgraph"
    (cd "$folder" && QT_QPA_PLATFORM=xcb exec "$program") >"$log" 2>&1 &
    program_pid=$!
    wait_for_window Form1
    window=$found_window
    step="press Return"
    press_in "$window" Return
    wait_for_red_picture "$window" "$run-after-return.png" Return
}

# Waits up to SECONDS until a Wayland compositor's screen shows Form1 painted, with its drawing area
# still empty, in two screenshots in a row at the same place with the same pixels, not half-way;
# `screenshot FILE` is the script's own. Leaves the last screenshot in FILE and sets left and top
# to where the client area begins. Skips where Qt has no Wayland platform plugin. Needs
# form1-layout.sh.
# Usage: wait_for_form1_on_screen SECONDS FILE
wait_for_form1_on_screen() {
    local seconds=$1 file=$2 found digest previous="" origin="" status
    start_clock "$seconds"
    while in_time; do
        if ! kill -0 "$program_pid" 2>/dev/null; then
            wait "$program_pid"
            status=$?
            program_pid=""
            grep -q 'Could not find the Qt platform plugin "wayland"' "$program_log" &&
                skip "Qt has no Wayland platform plugin (install qt6-wayland)"
            fail "plotgraph ended with status $status before its window showed"
        fi
        screenshot "$file"
        found=$(client_origin "$file")
        digest=$(convert "$file" -format '%#' info:)
        if [[ -n $found && $(wc -l <<<"$found") -eq 1 && "$found $digest" == "$previous" ]]; then
            origin=$found
            break
        fi
        previous="$found $digest"
        sleep 0.1
    done
    [[ -n $origin ]] || fail "no settled window with an empty drawing area within $seconds s, see $file"
    read -r left top <<<"$origin"
    say "Form1's client area is at $left,$top on the screen"
}

# Keys go through the X server's keyboard (XTEST: xdotool key or type without --window), as a
# user's keys do, to the window that holds the focus. A key sent to a window by XSendEvent is not
# what a keyboard sends, and Qt can lose the next real key after one. So each key waits until the
# window meant holds the focus; what the key does is then awaited by the script.

# Waits up to 20 s until WINDOW holds the keyboard focus and, where a window manager keeps an
# active window, is that one.
wait_for_focus() {
    local window=$1 focus="" active=""
    start_clock 20
    while in_time; do
        focus=$(xdotool getwindowfocus 2>/dev/null)
        if [[ $focus == "$window" ]]; then
            # Without a window manager there is no active window, only the focus.
            active=$(xdotool getactivewindow 2>/dev/null) || return 0
            [[ $active == "$window" ]] && return 0
        fi
        sleep 0.05
    done
    fail "window $window did not get the keyboard focus within 20 s" \
        "(focus: ${focus:-none}, active window: ${active:-none})"
}

# Presses KEYS, in xdotool's names, once WINDOW holds the focus. The keys after the first go to the
# same window: a key that moves the focus elsewhere ends its own press_in.
# Usage: press_in WINDOW KEY...
press_in() {
    local window=$1
    shift
    wait_for_focus "$window"
    xdotool key "$@" || fail "xdotool could not press $*"
}

# Types TEXT once WINDOW holds the focus.
type_in() {
    wait_for_focus "$1"
    xdotool type --delay 5 "$2" || fail "xdotool could not type '$2'"
}
