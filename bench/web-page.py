#!/usr/bin/env python3
"""The web page's figures against the native program's, measured in the same run:

  - the page's size gzipped (what a browser downloads: index.html, page.js, page.css,
    plotgraph.js, plotgraph.wasm) against the native program with its core and window module;
  - navigation to the core being ready in headless Chromium against the native program's start-up
    to exit (`plotgraph --version`: the program and its core loaded, nothing drawn);
  - a click on "График" to the drawn picture (the click's event to the next frame after the
    core's pixels are put in the canvas) against one plot into a raster canvas natively
    (plotgraph_bench's BM_PlotGraphRaster), and the core's part of the click alone against the
    same: WebAssembly's speed against the native code's.

Each time is the median of RUNS; the ratios are printed beside the figures.

Usage: bench/web-page.py SITE_FOLDER NATIVE_BUILD [RUNS]
  SITE_FOLDER   build-web/site
  NATIVE_BUILD  the native build folder (with app/plotgraph, lib/plotgraph/ and bench/)
  RUNS          loads and clicks of the page, and starts of the program (15 unless given)

Run with Debian's python3 (/usr/bin/python3), which has python3-selenium.
"""

import gzip
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser  # noqa: E402

GOAL_KB = 400


def gzipped_size(paths):
    total = 0
    for path in paths:
        with open(path, "rb") as file:
            total += len(gzip.compress(file.read(), compresslevel=9))
    return total


def native_start_seconds(program, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run([program, "--version"], check=True, stdout=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def native_plot_seconds(bench_program):
    """The median of BM_PlotGraphRaster, as plotgraph_bench's own report prints it."""
    output = subprocess.run(
        [bench_program, "--benchmark_filter=^BM_PlotGraphRaster$", "--benchmark_color=false"],
        check=True, capture_output=True, text=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen")
    ).stdout
    for line in output.splitlines():
        # Its report is coloured whatever it is told.
        words = re.sub(r"\x1b\[[0-9;]*m", "", line).split()
        if words and words[0] == "BM_PlotGraphRaster_median":
            scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[words[2]]
            return float(words[1]) * scale
    raise SystemExit("web-page.py: plotgraph_bench reported no median of BM_PlotGraphRaster")


def page_seconds(site_folder, runs):
    ready, clicks, plots = [], [], []
    with tempfile.TemporaryDirectory(prefix="web-page-bench-") as folder:
        site = browser.Site(site_folder)
        driver = browser.chromium(folder)
        try:
            for _ in range(runs):
                browser.open_page(driver, site.url)
                ready.append(driver.execute_script("return plotgraphPage.readyAt") / 1000)
                driver.find_element("id", "Command1").click()
                browser.wait_for(driver, lambda d: d.execute_script(
                    "return plotgraphPage.lastClickMilliseconds !== null"), what="the picture")
                clicks.append(driver.execute_script("return plotgraphPage.lastClickMilliseconds")
                              / 1000)
                plots.append(driver.execute_script("return plotgraphPage.timeCoreClicks(50)")
                             / 1000)
        finally:
            driver.quit()
            site.close()
    return statistics.median(ready), statistics.median(clicks), statistics.median(plots)


def main():
    site_folder, native_build = sys.argv[1:3]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    page_files = [os.path.join(site_folder, name) for name in
                  ("index.html", "page.js", "page.css", "plotgraph.js", "plotgraph.wasm")]
    modules = os.path.join(native_build, "lib", "plotgraph")
    native_files = [os.path.join(native_build, "app", "plotgraph"),
                    os.path.join(modules, "libplotgraph-core.so"),
                    os.path.join(modules, "plotgraph-window.so")]
    program = native_files[0]
    page_size, native_size = gzipped_size(page_files), gzipped_size(native_files)
    ready, click, page_plot = page_seconds(site_folder, runs)
    start = native_start_seconds(program, runs)
    plot = native_plot_seconds(os.path.join(native_build, "bench", "plotgraph_bench"))
    print(f"page gzipped                 {page_size / 1000:8.1f} KB   "
          f"native gzipped {native_size / 1000:8.1f} KB   ratio {page_size / native_size:.2f}   "
          f"goal <= {GOAL_KB} KB: {'met' if page_size <= GOAL_KB * 1000 else 'missed'}")
    print(f"navigation to core ready     {ready * 1000:8.1f} ms   "
          f"native start-up {start * 1000:7.1f} ms   ratio {ready / start:.2f}")
    print(f"click to drawn picture       {click * 1000:8.1f} ms   "
          f"native plot     {plot * 1000:7.2f} ms   ratio {click / plot:.2f}")
    print(f"the core's click in the page {page_plot * 1000:8.2f} ms   "
          f"native plot     {plot * 1000:7.2f} ms   ratio {page_plot / plot:.2f}")


if __name__ == "__main__":
    main()
