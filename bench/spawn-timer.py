#!/usr/bin/env python3
"""Times whole processes with nothing between the timer and the program:
each run is one posix_spawn and one wait4, timed from just before the spawn
to the return of the wait, with the children's output sent to /dev/null.

Usage: spawn-timer.py RUNS COMMAND [::: COMMAND ...]

Runs each command once as a warm-up, then RUNS times in turns (one of each,
then again), so that a busy spell of the machine falls on all alike.
Prints one line a command: the median wall time in microseconds and the
command. Exits 1 when a run fails (its status named), 2 on a usage error.
"""

import os
import statistics
import sys
import time


def commands_of(words):
    commands, current = [], []
    for word in words:
        if word == ":::":
            commands.append(current)
            current = []
        else:
            current.append(word)
    commands.append(current)
    if any(not command for command in commands):
        raise ValueError("an empty command")
    return commands


def run_once(command, quiet):
    """The wall time of one run of command in microseconds."""
    start = time.perf_counter_ns()
    pid = os.posix_spawnp(command[0], command, os.environ, file_actions=quiet)
    _, status, _ = os.wait4(pid, 0)
    end = time.perf_counter_ns()
    if status != 0:
        raise RuntimeError(f"{command!r} ended with wait status {status}")
    return (end - start) / 1000


def main(argv):
    try:
        runs = int(argv[1])
        commands = commands_of(argv[2:])
        if runs < 1:
            raise ValueError("RUNS must be at least 1")
    except (IndexError, ValueError) as problem:
        print(f"spawn-timer.py: {problem}", file=sys.stderr)
        print(__doc__.strip().splitlines()[4], file=sys.stderr)
        return 2
    null = os.open(os.devnull, os.O_RDWR)
    quiet = [(os.POSIX_SPAWN_DUP2, null, 0), (os.POSIX_SPAWN_DUP2, null, 1),
             (os.POSIX_SPAWN_DUP2, null, 2)]
    times = [[] for _ in commands]
    try:
        for command in commands:
            run_once(command, quiet)
        for _ in range(runs):
            for index, command in enumerate(commands):
                times[index].append(run_once(command, quiet))
    except (OSError, RuntimeError) as problem:
        print(f"spawn-timer.py: {problem}", file=sys.stderr)
        return 1
    for command, measured in zip(commands, times):
        print(f"{statistics.median(measured):.0f} {' '.join(command)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
