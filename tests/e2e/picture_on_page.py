#!/usr/bin/env python3
"""Checks that a printed page, rasterised by poppler at 96 pixels an inch, holds the picture that
--render wrote, found within a pixel of the page's centre: each red pixel of one has a red one
within a pixel in the other, each dark one a dark one within two, and the page is white around it.

Usage: picture_on_page.py PICTURE.png PAGE.png

Prints where the picture was found; on a mismatch also what differs, and exits 1. Reads the
pictures through ImageMagick's convert as plain PPM, so that it needs no imaging module. The same
comparison as the window tests' printing tests (tests/window/PrintingTest.cpp), for a page that came out
of a print server."""

import subprocess
import sys


def pixels(path):
    data = subprocess.run(["convert", path, "-alpha", "off", "-depth", "8", "ppm:-"],
                          capture_output=True, check=True).stdout
    _, size, _, raster = data.split(b"\n", 3)
    width, height = map(int, size.split())
    return width, height, raster


# Poppler puts the picture's image on one pixel more than it has across and down, so that a pixel
# of the picture may be shared between two of the page's, and the numbers drawn at the printer's
# resolution have edges of their own: half a red or black pixel is clearly one, a quarter is one in
# part, and the numbers' glyphs may lie up to two pixels from the screen's.
KINDS = {
    "red": (lambda r, g, b: r > 200 and g < 128 and b < 128,
            lambda r, g, b: r > 200 and r - g > 48 and r - b > 48, 1),
    "dark": (lambda r, g, b: r < 128 and g < 128 and b < 128,
             lambda r, g, b: r < 192 and g < 192 and b < 192, 2),
}


def kinds_in(image, left, top, width, height):
    """The pixels clearly and partly of each kind in the part of image given, placed one pixel in
    from the part's corner, so that the part of a page around a picture and the picture with a
    white border of one pixel compare."""
    full_width, full_height, raster = image
    found = {name: (set(), set()) for name in KINDS}
    for y in range(height):
        if not 0 <= top + y < full_height:
            continue
        for x in range(width):
            if not 0 <= left + x < full_width:
                continue
            at = 3 * ((top + y) * full_width + left + x)
            colour = raster[at], raster[at + 1], raster[at + 2]
            for name, (clearly, partly, _) in KINDS.items():
                if clearly(*colour):
                    found[name][0].add((x, y))
                if partly(*colour):
                    found[name][1].add((x, y))
    return found


def stray(clearly, partly, reach):
    near = range(-reach, reach + 1)
    return sorted(p for p in clearly
                  if not any((p[0] + dx, p[1] + dy) in partly for dx in near for dy in near))


def compare(picture_kinds, page_kinds):
    return {name: (stray(picture_kinds[name][0], page_kinds[name][1], KINDS[name][2]),
                   stray(page_kinds[name][0], picture_kinds[name][1], KINDS[name][2]))
            for name in KINDS}


def marked_rows(page, left, top, right, bottom):
    """The rows of the page with a pixel that is not white outside the rectangle given."""
    full_width, full_height, raster = page
    left, right = max(left, 0), min(right, full_width)
    marked = []
    for y in range(full_height):
        row = 3 * y * full_width
        outside = [(0, full_width)] if not top <= y < bottom else [(0, left), (right, full_width)]
        if any(end > first and min(raster[row + 3 * first:row + 3 * end]) < 250
               for first, end in outside):
            marked.append(y)
    return marked


def main():
    picture = pixels(sys.argv[1])
    page = pixels(sys.argv[2])
    width, height = picture[0], picture[1]
    # The picture with its border of one white pixel.
    picture_kinds = kinds_in(picture, -1, -1, width + 2, height + 2)
    centred = ((page[0] - width) // 2, (page[1] - height) // 2)
    best = None
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            corner = (centred[0] + dx, centred[1] + dy)
            page_kinds = kinds_in(page, corner[0] - 1, corner[1] - 1, width + 2, height + 2)
            strays = compare(picture_kinds, page_kinds)
            count = sum(len(a) + len(b) for a, b in strays.values())
            if best is None or count < best[0]:
                best = (count, corner, strays, page_kinds)
    _, corner, strays, page_kinds = best
    print(f"picture found at {corner[0]},{corner[1]} of a {page[0]}x{page[1]} page")
    failed = False
    for name, (missing, extra) in strays.items():
        ours, theirs = len(picture_kinds[name][0]), len(page_kinds[name][1])
        if missing or extra or ours < 1000 or theirs < 1000:
            print(f"{name}: {ours} in the picture, {theirs} on the page; {len(missing)} not on the "
                  f"page {missing[:5]}, {len(extra)} not in the picture {extra[:5]} (with a border "
                  f"of one pixel)")
            failed = True
    # Two pixels of slack all round: the picture is found to a pixel, and poppler widens it by one.
    marked = marked_rows(page, corner[0] - 2, corner[1] - 2, corner[0] + width + 2,
                         corner[1] + height + 2)
    if marked:
        print(f"{len(marked)} rows marked outside the picture, such as {marked[:5]}")
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
