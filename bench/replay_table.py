#!/usr/bin/env python3
"""Prints the replay's two tables from the JSON of one or more runs of gridpath_bench
(--benchmark_repetitions=N --benchmark_out=run.json): per picture the click with and without what
the replay keeps, and per move on the largest maze its time against one whole search of the same
picture in the same run, with the memory the replay keeps beyond its picture. Each cell is the
median over the runs of each run's median, with the runs' range."""
import json
import re
import sys

from growth_table import cell

CLICK = re.compile(r"Button1Click/(?P<picture>[^/]+)/(?P<variant>Raster|Replayable)/manual_time_median$")
MOVE = re.compile(r"ReplaySeek/(?P<picture>[^/]+)/(?P<move>[^/]+)/manual_time_median$")
SECOND = re.compile(r"SecondClick/(?P<picture>[^/]+)/manual_time_median$")
OPEN = re.compile(r"ReplayOpen/(?P<picture>[^/]+)/manual_time_median$")


def read(path):
    clicks, moves, second, opened = {}, {}, {}, {}
    for b in json.load(open(path))["benchmarks"]:
        if m := CLICK.match(b["name"]):
            clicks.setdefault(m["picture"], {})[m["variant"]] = b["real_time"]
        elif m := MOVE.match(b["name"]):
            moves[m["move"]] = (m["picture"], b["real_time"], b["extra_MiB"])
        elif m := SECOND.match(b["name"]):
            second[m["picture"]] = b["real_time"]
        elif m := OPEN.match(b["name"]):
            opened[m["picture"]] = b["real_time"]
    return clicks, moves, second, opened


def main(paths):
    runs = [read(p) for p in paths]
    print("| picture | `Raster` | `Replayable` | `Replayable` / `Raster` |")
    print("|---|---|---|---|")
    for picture in runs[0][0]:
        raster = [r[0][picture]["Raster"] for r in runs]
        replayable = [r[0][picture]["Replayable"] for r in runs]
        print(f"| {picture} | {cell(raster, 0)} | {cell(replayable, 0)} | "
              f"{cell([p / r for p, r in zip(replayable, raster)], 2)} |")
    print()
    print("| move | µs | one whole search, µs | move / search | `extra_MiB` |")
    print("|---|---|---|---|---|")
    for move, (picture, _, extra) in runs[0][1].items():
        # A move on the marked picture is set against the click on that picture.
        again = move.endswith("Again")
        times = [r[1][move][1] for r in runs]
        search = [r[2][picture] if again else r[0][picture]["Raster"] for r in runs]
        print(f"| `{move}` | {cell(times, 0)} | {cell(search, 0)} | "
              f"{cell([t / s for t, s in zip(times, search)], 2)} | {extra:.1f} |")
    for picture in runs[0][3]:
        print(f"\nOpening the replay on {picture}: {cell([r[3][picture] for r in runs], 0)} µs.")


if __name__ == "__main__":
    main(sys.argv[1:])
