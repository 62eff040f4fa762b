#!/usr/bin/env bash
# The window when what it takes from the system runs short, on a private Xvfb under openbox, with
# no print server and no sound server of the user's reached. Each trial ends in the picture, a
# message box or one line and status 1, never a signal or a hang; each is bounded at 20 s.
#
#   descriptors-at-start       ulimit -n 5 to 20: one line naming the limit, status 1
#   descriptors-in-the-window  the limit lowered under the running window to leave 1 to 12
#                              descriptors free: Ctrl+S and H give their error, and with the limit
#                              back Save As opens again
#   threads                    thread creation failed on demand (LIBRARY): at start one line and
#                              status 1; under the window Ctrl+P gives a box each time asked, H
#                              plays on the sound's thread started ahead, and once threads are
#                              back the print dialog opens
#   shared-memory              the X server's shared memory failing (LIBRARY): said as out of
#                              memory, and the window draws without it
#   memory-limits SHARE COUNT  ulimit -v over start-up, a click, its box and the print dialog, the
#                              SHARE-th of COUNT shares of the sweep
#
# Usage: short_resources_end_to_end.sh PLOTGRAPH LIBRARY|none PART [SHARE COUNT]
#
# Needs: Xvfb (xvfb), openbox, xdotool, prlimit (util-linux), ImageMagick's import/convert and a
# python3 with the Xlib module (python3-xlib).

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/e2e-helpers.sh"
part=${3:-}
# Each share of a part has its logs, screenshots and display file to itself.
begin_run "short-resources-$part${4:+-$4of${5:-}}" 4 -- "$@"
library=$2 share=${4:-1} shares=${5:-1}
[[ $library == none ]] && library=""
clean_up_on_exit program_pid openbox_pid xvfb_pid

report_more() {
    report_process openbox "$openbox_pid" "$openbox_log"
}

need_tools Xvfb openbox xdotool prlimit import convert timeout
python=$(python_with Xlib) || skip "no python3 on PATH can import Xlib (install python3-xlib)"

make_private_home
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION \
    GNOME_DESKTOP_SESSION_ID QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE DBUS_SESSION_BUS_ADDRESS
# Servers of this run's own that are not there: the print and sound servers' answers come at once.
export CUPS_SERVER=$private_dir/no-print-server PULSE_SERVER=unix:$private_dir/no-sound-server
export QT_QPA_PLATFORM=xcb
no_threads=$private_dir/no-threads no_shared_memory=$private_dir/no-shared-memory
picture_png=$run-picture.png

step="start Xvfb"
start_xvfb_with_retries 230
step="start openbox"
start_openbox "$python" "$openbox_log" 230

# Starts plotgraph with the shell's limits set by the words given (ulimit's options), and with the
# failing library loaded where there is one; sets program_pid.
# Usage: start_program [ULIMIT_OPTIONS...]
start_program() {
    local preload=()
    [[ -n $library ]] && preload=(env "LD_PRELOAD=$library" "PLOTGRAPH_FAIL_THREADS_WHILE=$no_threads"
        "PLOTGRAPH_FAIL_SHARED_MAPS_WHILE=$no_shared_memory")
    : >"$program_log"
    (
        (($# == 0)) || ulimit "$@"
        cd "$HOME" && exec "${preload[@]}" "$program"
    ) >"$program_log" 2>&1 &
    program_pid=$!
}

# True once plotgraph has ended; sets exit_status, and outcome to ended.
ended_now() {
    kill -0 "$program_pid" 2>/dev/null && return 1
    wait "$program_pid"
    exit_status=$? program_pid="" outcome=ended
}

# Waits up to 20 s until plotgraph shows Form1 (sets window and outcome=window) or ends (sets
# exit_status and outcome=ended); fails on neither.
await_form1_or_end() {
    local found
    start_clock 20
    while in_time; do
        found=$(xdotool search --onlyvisible --pid "$program_pid" --name '^Form1$' 2>/dev/null | head -n 1)
        if [[ -n $found ]]; then
            window=$found outcome=window
            return 0
        fi
        ended_now && return 0
        sleep 0.1
    done
    fail "neither Form1 nor an end within 20 s"
}

# Fails unless plotgraph ended with status 1 and wrote one line, a line of its own matching the
# extended regular expression given.
# Usage: expect_one_line_and_status_1 PATTERN WHAT
expect_one_line_and_status_1() {
    ((exit_status < 128)) || fail "plotgraph was killed by signal $((exit_status - 128)) $2"
    [[ $exit_status == 1 ]] || fail "plotgraph ended with status $exit_status $2, expected 1"
    [[ $(wc -l <"$program_log") == 1 ]] || fail "plotgraph wrote $(wc -l <"$program_log") lines $2, expected 1"
    grep -Eq "^plotgraph: $1" "$program_log" || fail "plotgraph said '$(cat "$program_log")' $2"
}

# Waits up to 20 s after WHAT for the first of: a visible window of plotgraph's named NAME (sets
# found_window and outcome=NAME), its message box (outcome=box), the picture drawn when NAME is
# "picture" (outcome=picture), or its end (sets exit_status and outcome=ended).
# Usage: await_after NAME WHAT
await_after() {
    local name=$1 what=$2 red
    start_clock 20
    while in_time; do
        if [[ $name == picture ]]; then
            if import -window "$window" "png:$picture_png" 2>/dev/null; then
                red=$(count_red "$picture_png" "$picture_geometry")
                ((red > 1000)) && outcome=picture && return 0
            fi
        else
            windows_named "$name"
            [[ -n $named ]] && found_window=$(head -n 1 <<<"$named") outcome=$name && return 0
        fi
        windows_named plotgraph
        [[ -n $named ]] && found_window=$(head -n 1 <<<"$named") outcome=box && return 0
        ended_now && return 0
        sleep 0.1
    done
    fail "nothing came of $what within 20 s"
}

# Presses KEY in WINDOW and waits for the message box it brings; fails on anything else. The box's
# line is on standard error by then.
# Usage: expect_box_after WINDOW KEY
expect_box_after() {
    press_in "$1" "$2"
    await_after 'no window' "$2"
    [[ $outcome == box ]] || fail "$2 brought no message box (status ${exit_status:-none})"
}

dismiss_box() {
    press_in "$found_window" Return
    wait_for_window_gone plotgraph Return
}

# The descriptor limit under which plotgraph can open FREE more descriptors: the limit bounds
# their numbers, and the numbers below it that it holds are taken.
# Usage: limit_leaving FREE
limit_leaving() {
    local limit=0 unused=0 held
    held=" $(find "/proc/$program_pid/fd" -mindepth 1 -printf '%f ') "
    while ((unused < $1)) || [[ $held == *" $limit "* ]]; do
        [[ $held == *" $limit "* ]] || unused=$((unused + 1))
        limit=$((limit + 1))
    done
    echo "$limit"
}

# The count of error lines on standard error, each of which comes with a box.
error_lines() { grep -Ec '^plotgraph: error [0-9]+: ' "$program_log"; }

# Dismisses the message box that the last action brought, if it brought one: a box is shown once
# its line is on standard error, which then has more than the SAID error lines it had before (Qt's
# own warnings come without a box). WHAT names the action.
# Usage: dismiss_any_box SAID WHAT
dismiss_any_box() {
    if [[ $outcome != box ]]; then
        (($(error_lines) > $1)) || return 0
        await_after 'no window' "the line after $2"
        [[ $outcome == box ]] || fail "a line but no message box after $2 (status ${exit_status:-none})"
    fi
    dismiss_box
}

# The count of lines of the log matching the extended regular expression.
lines_saying() { grep -Ec "$1" "$program_log"; }

# Draws with Return, and gives the drawing area the focus with a click, where H and Shift+End play.
draw_and_focus_picture() {
    press_in "$window" Return
    wait_for_red_picture "$window" "$picture_png" Return
    xdotool mousemove --window "$window" 300 250 click 1 || fail "xdotool could not click"
}

# Closes with Alt+F4, expecting status 0: the window went on.
close_with_status_0() {
    step="close"
    press_in "$window" alt+F4
    wait_for_exit Alt+F4
    [[ $exit_status == 0 ]] || fail "plotgraph ended with status $exit_status after Alt+F4, expected 0"
}

case $part in
descriptors-at-start)
    for limit in 5 8 11 14 17 20; do
        step="start with ulimit -n $limit"
        start_program -n "$limit"
        await_form1_or_end
        [[ $outcome == ended ]] || fail "Form1 came up with ulimit -n $limit"
        expect_one_line_and_status_1 "error 67: Too many files: .*\\(ulimit -n\\) of $limit " \
            "with ulimit -n $limit"
    done
    pass "ulimit -n 5 to 20 each said in one line with status 1"
    ;;
descriptors-in-the-window)
    step="start plotgraph"
    start_program
    await_form1_or_end
    [[ $outcome == window ]] || fail "no Form1: $(cat "$program_log")"
    draw_and_focus_picture
    boxes=0
    original=$(prlimit --pid "$program_pid" --nofile --output SOFT --noheadings | tr -d ' ')
    for free in 1 4 8 12; do
        limit=$(limit_leaving "$free")
        step="Ctrl+S with the limit lowered to $limit, $free free"
        prlimit --pid "$program_pid" --nofile="$limit:" || fail "prlimit could not lower the limit"
        expect_box_after "$window" ctrl+s
        boxes=$((boxes + 1))
        [[ $(lines_saying '^plotgraph: error 67: Too many files: ') == "$boxes" ]] ||
            fail "no line of the descriptors at Ctrl+S with $limit: $(tail -n 1 "$program_log")"
        dismiss_box
        step="H with the limit lowered to $limit, $free free"
        press_in "$window" h
        # The first sound that fails says so in a box; the next ones on standard error only,
        # which has said it then; the window answers in both cases, as Ctrl+S shows.
        if ((free == 1)); then
            await_after 'no window' h
            [[ $outcome == box ]] || fail "H brought no message box with $free free"
            dismiss_box
        fi
        expect_box_after "$window" ctrl+s
        boxes=$((boxes + 1))
        dismiss_box
    done
    [[ $(lines_saying '^plotgraph: error 67: Too many files: ') == "$boxes" ]] ||
        fail "not one line of the descriptors for each Ctrl+S"
    grep -q '^plotgraph: Cannot play the sound: ' "$program_log" || fail "H said nothing"
    step="Ctrl+S with the limit back"
    prlimit --pid "$program_pid" --nofile="$original:" || fail "prlimit could not raise the limit"
    press_in "$window" ctrl+s
    await_after 'Save As' ctrl+s
    [[ $outcome == 'Save As' ]] || fail "Save As did not open with the limit back ($outcome)"
    press_in "$found_window" Escape
    wait_for_window_gone 'Save As' Escape
    close_with_status_0
    pass "Ctrl+S and H with 1 to 12 descriptors free each gave their error, and the window went on"
    ;;
threads)
    [[ -n $library ]] || skip "the failing library is not built here (sanitizer build)"
    step="start with no thread to be had"
    touch "$no_threads"
    start_program
    await_form1_or_end
    [[ $outcome == ended ]] || fail "Form1 came up with no thread to be had"
    expect_one_line_and_status_1 'error 7: Out of memory: a thread could not be started \(' \
        "with no thread to be had"

    step="start plotgraph"
    rm -f "$no_threads"
    start_program
    await_form1_or_end
    [[ $outcome == window ]] || fail "no Form1: $(cat "$program_log")"
    draw_and_focus_picture
    touch "$no_threads"
    said='^plotgraph: error 7: Out of memory: a thread could not be started \('
    asked=0
    for key in ctrl+p ctrl+p; do
        step="$key with no thread to be had"
        expect_box_after "$window" "$key"
        asked=$((asked + 1))
        [[ $(lines_saying "$said") == "$asked" ]] || fail "no line of the thread after $key"
        dismiss_box
    done
    # The sound's thread is started ahead, soon after the window was drawn: H plays on it (and
    # says there is no sound server here), or, where it has not started yet, says there is no
    # thread; a box either way.
    step="H with no thread to be had"
    expect_box_after "$window" h
    (($(lines_saying "$said|^plotgraph: Cannot play the sound: ") > asked)) ||
        fail "H said nothing with no thread to be had"
    dismiss_box
    step="threads back"
    rm -f "$no_threads"
    press_in "$window" ctrl+p
    await_after Print ctrl+p
    [[ $outcome == Print ]] || fail "the print dialog did not open once threads were back ($outcome)"
    press_in "$found_window" Escape
    wait_for_window_gone Print Escape
    close_with_status_0
    pass "no thread: one line at start, a box for each Ctrl+P, H on its own thread, and printing works again"
    ;;
shared-memory)
    [[ -n $library ]] || skip "the failing library is not built here (sanitizer build)"
    step="start with no shared memory to be had"
    touch "$no_shared_memory"
    start_program
    await_form1_or_end
    [[ $outcome == window ]] || fail "no Form1 without shared memory: $(cat "$program_log")"
    draw_and_focus_picture
    close_with_status_0
    [[ $(lines_saying '^plotgraph: error 7: Out of memory: the window.s picture could not be given shared memory') == 1 ]] ||
        fail "the failed shared memory was not said as out of memory: $(cat "$program_log")"
    pass "without shared memory the window said so and drew"
    ;;
memory-limits)
    trials=0
    # From below what the program needs to start to past what the print dialog takes.
    for ((limit = 64; limit <= 400; limit += 4)); do
        (((limit / 4) % shares == share - 1)) || continue
        trials=$((trials + 1))
        step="ulimit -v of $limit MiB: start"
        start_program -v $((limit * 1024))
        await_form1_or_end
        if [[ $outcome == ended ]]; then
            expect_one_line_and_status_1 "" "at start under $limit MiB"
            say "$limit MiB: $(cat "$program_log")"
            continue
        fi
        step="ulimit -v of $limit MiB: a click"
        said=$(error_lines)
        press_in "$window" Return
        await_after picture "Return under $limit MiB"
        [[ $outcome == ended ]] && expect_one_line_and_status_1 "" "after a click under $limit MiB" &&
            continue
        dismiss_any_box "$said" "the click under $limit MiB"
        step="ulimit -v of $limit MiB: the print dialog"
        said=$(error_lines)
        press_in "$window" ctrl+p
        await_after Print "Ctrl+P under $limit MiB"
        [[ $outcome == ended ]] && expect_one_line_and_status_1 "" "after Ctrl+P under $limit MiB" &&
            continue
        if [[ $outcome == Print ]]; then
            press_in "$found_window" Escape
            wait_for_window_gone Print Escape
        fi
        dismiss_any_box "$said" "Ctrl+P under $limit MiB"
        step="ulimit -v of $limit MiB: close"
        press_in "$window" alt+F4
        wait_for_exit Alt+F4
        ((exit_status < 128)) || fail "plotgraph was killed by signal $((exit_status - 128)) on closing"
        say "$limit MiB: the window, $(wc -l <"$program_log") lines"
    done
    pass "$trials limits of ulimit -v"
    ;;
*)
    echo "usage: $0 PLOTGRAPH LIBRARY|none descriptors-at-start|descriptors-in-the-window|threads|shared-memory|memory-limits SHARE COUNT" >&2
    exit 2
    ;;
esac
