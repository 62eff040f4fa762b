#!/usr/bin/python3
"""Fails on a cycle of includes between the code's files: a file is its header and its source
together, and one that includes another, directly or through others, must never be included back.

Usage: check_cycles.py REPOSITORY
"""

import os
import re
import sys

ROOMS = ["platform", "plot", "text", "files", "picture", "sound", "window", "app", "web"]
INCLUDE = re.compile(r'\s*#\s*include\s*"([^"]+)"')


def includes_of(root):
    """Each file (its path without the ending) and the files it includes."""
    graph = {}
    for room in ROOMS:
        for name in sorted(os.listdir(os.path.join(root, room))):
            if not name.endswith((".h", ".cpp")):
                continue
            unit = f"{room}/{name.rsplit('.', 1)[0]}"
            with open(os.path.join(root, room, name), encoding="utf-8") as text:
                for line in text:
                    match = INCLUDE.match(line)
                    if match:
                        included = match.group(1).rsplit(".", 1)[0]
                        if included != unit and included.split("/")[0] in ROOMS:
                            graph.setdefault(unit, set()).add(included)
            graph.setdefault(unit, set())
    return graph


def cycles(graph):
    """The groups of files that include one another (Tarjan's strongly connected components)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(unit):
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on_stack.add(unit)
        for other in sorted(graph.get(unit, ())):
            if other not in index:
                visit(other)
                low[unit] = min(low[unit], low[other])
            elif other in on_stack:
                low[unit] = min(low[unit], index[other])
        if low[unit] == index[unit]:
            group = []
            while True:
                other = stack.pop()
                on_stack.discard(other)
                group.append(other)
                if other == unit:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for unit in sorted(graph):
        if unit not in index:
            visit(unit)
    return found


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    graph = includes_of(argv[1])
    if len(graph) < 50:
        print(f"only {len(graph)} files found under {argv[1]}", file=sys.stderr)
        return 1
    found = cycles(graph)
    for group in found:
        print("these include one another: " + " ↔ ".join(group), file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
