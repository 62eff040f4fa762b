#!/usr/bin/env python3
"""Writes the C++ table of one .po catalogue's translations, sorted by their English bytes, for
platform::translateBy: a web page has no C library catalogues to read, so the page's texts come
from the same .po the program's plotgraph.mo is compiled from.

Usage: catalogue_table.py CATALOGUE.po FUNCTION OUTPUT.cpp
"""

import ast
import sys


def entries(po_text):
    """The (msgid, msgstr) pairs of a catalogue, its header and untranslated texts left out."""
    pairs, current, field = [], {}, None
    for line in po_text.splitlines() + [""]:
        line = line.strip()
        if not line:
            if current.get("msgid") and current.get("msgstr") and not current.get("fuzzy"):
                pairs.append((current["msgid"], current["msgstr"]))
            current, field = {}, None
        elif line.startswith("#,") and "fuzzy" in line:
            current["fuzzy"] = True
        elif line.startswith("#"):
            continue
        elif line.startswith(("msgid ", "msgstr ")):
            field, _, quoted = line.partition(" ")
            current[field] = ast.literal_eval(quoted)
        elif line.startswith('"') and field:
            current[field] += ast.literal_eval(line)
    return pairs


def c_string(text):
    escaped = "".join(
        {"\\": "\\\\", '"': '\\"', "\n": "\\n", "\t": "\\t"}.get(c, c) for c in text
    )
    return '"' + escaped + '"'


def main():
    po_file, function, output = sys.argv[1:]
    with open(po_file, encoding="utf-8") as po:
        pairs = sorted(entries(po.read()), key=lambda pair: pair[0].encode("utf-8"))
    rows = "\n".join(f"    {{{c_string(e)}, {c_string(t)}}}," for e, t in pairs)
    text = f"""// Made by web/catalogue_table.py from {po_file.rsplit("/", 1)[-1]}; not to be edited.
#include "web/WebCatalogue.h"

namespace web {{
namespace {{

constexpr platform::TranslationEntry Entries[] = {{
{rows}
}};

}} // namespace

std::span<const platform::TranslationEntry> {function}() {{
    return Entries;
}}

}} // namespace web
"""
    with open(output, "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    main()
