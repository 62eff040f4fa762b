#!/usr/bin/env python3
"""Checks that a printed page, rasterised at 96 pixels an inch, holds the picture --render wrote
at its centre: each red or dark pixel of one has one of its kind within a pixel in the other, and
the page is white outside it.

Usage: picture_on_page.py PICTURE.png PAGE.png

Prints where the picture was found; on a mismatch, what differs, and exits 1. Reads the pictures
through ImageMagick's convert as plain PPM, so that it needs no imaging module."""

import subprocess
import sys


def pixels(path):
    data = subprocess.run(["convert", path, "-alpha", "off", "-depth", "8", "ppm:-"],
                          capture_output=True, check=True).stdout
    magic, size, _, raster = data.split(b"\n", 3)
    width, height = map(int, size.split())
    return width, height, raster


# Poppler shares a pixel of the picture between two of the page's where it widens the image by one
# pixel; a quarter of a red or a black pixel still counts.
def is_red(r, g, b):
    return r > 200 and r - g > 48 and r - b > 48


def is_dark(r, g, b):
    return r < 192 and g < 192 and b < 192


def kinds_in(picture, left, top, width, height):
    full_width, _, raster = picture
    found = {is_red: set(), is_dark: set()}
    for y in range(height):
        row = (top + y) * full_width
        for x in range(width):
            at = 3 * (row + left + x)
            colour = raster[at], raster[at + 1], raster[at + 2]
            for kind, where in found.items():
                if kind(*colour):
                    where.add((x, y))
    return found


def stray(first, second):
    return sorted(p for p in first
                  if not any((p[0] + dx, p[1] + dy) in second for dx in (-1, 0, 1) for dy in (-1, 0, 1)))


def main():
    picture = pixels(sys.argv[1])
    page = pixels(sys.argv[2])
    width, height = picture[0], picture[1]
    expected = kinds_in(picture, 0, 0, width, height)
    centred = ((page[0] - width) // 2, (page[1] - height) // 2)
    best = None
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            corner = (centred[0] + dx, centred[1] + dy)
            found = kinds_in(page, corner[0], corner[1], width, height)
            strays = {kind: (stray(expected[kind], found[kind]), stray(found[kind], expected[kind]))
                      for kind in expected}
            count = sum(len(a) + len(b) for a, b in strays.values())
            if best is None or count < best[0]:
                best = (count, corner, strays, found)
    count, corner, strays, found = best
    print(f"picture found at {corner[0]},{corner[1]} of a {page[0]}x{page[1]} page")
    failed = False
    for kind, name in ((is_red, "red"), (is_dark, "dark")):
        missing, extra = strays[kind]
        if missing or extra or len(expected[kind]) < 1000:
            print(f"{name}: {len(expected[kind])} in the picture, {len(found[kind])} on the page; "
                  f"{len(missing)} not on the page {missing[:5]}, {len(extra)} not in the picture "
                  f"{extra[:5]}")
            failed = True
    # Two pixels of slack all round: the picture is found to a pixel, and poppler widens it by one.
    full_width, full_height, raster = page
    left, right = max(corner[0] - 2, 0), min(corner[0] + width + 2, full_width)
    top, bottom = corner[1] - 2, corner[1] + height + 2
    marked = []
    for y in range(full_height):
        row = 3 * y * full_width
        outside = [(0, full_width)] if not top <= y < bottom else [(0, left), (right, full_width)]
        for first, end in outside:
            if end > first and min(raster[row + 3 * first:row + 3 * end]) < 250:
                marked.append(y)
    if marked:
        print(f"{len(marked)} rows marked outside the picture, such as {marked[:5]}")
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
