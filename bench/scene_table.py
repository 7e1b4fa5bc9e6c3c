#!/usr/bin/env python3
"""Prints the scene file's table from the JSON of one or more runs of gridpath_bench
(--benchmark_filter='Button1Click/Maze3840x2160/Raster|SaveScene|OpenScene'
--benchmark_repetitions=N --benchmark_out=run.json): saving and opening the largest maze after its
search against Qt's PNG writer at each setting timed and Qt's reader alone, and each against that
maze's Raster click in the same run. Each cell is the median over the runs of each run's median,
with the runs' range."""
import json
import re
import sys

from growth_table import cell

STEP = re.compile(r"(?P<kind>SaveScene|OpenScene)/(?P<picture>[^/]+)/(?P<variant>[^/]+(/quality:-?\d+)?)"
                  r"/manual_time_median$")
CLICK = re.compile(r"Button1Click/(?P<picture>[^/]+)/Raster/manual_time_median$")


def read(path):
    steps, clicks, sizes = {}, {}, {}
    for b in json.load(open(path))["benchmarks"]:
        if m := STEP.match(b["name"]):
            steps[(m["kind"], m["variant"])] = b["real_time"]  # milliseconds
            sizes[(m["kind"], m["variant"])] = b["file_MiB"]
        elif m := CLICK.match(b["name"]):
            clicks[m["picture"]] = b["real_time"] / 1000.0  # microseconds to milliseconds
    return steps, clicks, sizes


def main(paths):
    runs = [read(p) for p in paths]
    click = [next(iter(r[1].values())) for r in runs]
    print("| step | ms | `Scene` / this row | in `Raster` clicks | file MiB |")
    print("|---|---|---|---|---|")
    for kind in ("SaveScene", "OpenScene"):
        ours = [r[0][(kind, "Scene")] for r in runs]
        for (k, variant), _ in sorted(runs[0][0].items(), key=lambda item: item[0][1] != "Scene"):
            if k != kind:
                continue
            times = [r[0][(kind, variant)] for r in runs]
            print(f"| `{kind}/{variant}` | {cell(times, 1)} | "
                  f"{cell([o / t for o, t in zip(ours, times)], 2)} | "
                  f"{cell([t / c for t, c in zip(times, click)], 1)} | "
                  f"{runs[0][2][(kind, variant)]:.2f} |")
    print(f"\n`Raster` click: {cell(click, 2)} ms.")


if __name__ == "__main__":
    main(sys.argv[1:])
