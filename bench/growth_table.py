#!/usr/bin/env python3
"""Prints the benchmark's growth table from the JSON of one or more runs of gridpath_bench
(--benchmark_repetitions=N --benchmark_out=run.json): per picture the passes and marks, the
median times in microseconds, the ratios the targets are set on and the cost of a mark, each as
the median over the runs with their range."""
import json
import re
import statistics
import sys

NAME = re.compile(r"Button1Click/(?P<picture>[^/]+)/(?P<variant>[^/]+)/manual_time_median$")


def medians(path):
    runs = {}
    for b in json.load(open(path))["benchmarks"]:
        m = NAME.match(b["name"])
        if m:
            runs.setdefault(m["picture"], {})[m["variant"]] = b
    return runs


def cell(values, digits):
    mid = statistics.median(values)
    if len(values) == 1:
        return f"{mid:.{digits}f}"
    return f"{mid:.{digits}f} ({min(values):.{digits}f}–{max(values):.{digits}f})"


def main(paths):
    runs = [medians(p) for p in paths]
    base = "Maze680x441"
    print("| picture | passes | marks | `Raster` | `ReadOnly` | `PerLookup` | `ScanFloor` |"
          " `PerLookup` / `Raster` | `ReadOnly` / `ScanFloor` | ns per mark | mark / 680x441 |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    for picture in runs[0]:
        rows = [r[picture] for r in runs]
        t = {v: [row[v]["real_time"] for row in rows] for v in rows[0]}
        marks = rows[0]["Raster"]["marks"]
        mark = [(r - o) * 1000 / marks for r, o in zip(t["Raster"], t["ReadOnly"])]
        base_mark = [(r[base]["Raster"]["real_time"] - r[base]["ReadOnly"]["real_time"]) * 1000 /
                     r[base]["Raster"]["marks"] for r in runs]
        print(f"| {picture} | {rows[0]['Raster']['passes']:.0f} | {marks:.0f} | "
              f"{cell(t['Raster'], 0)} | {cell(t['ReadOnly'], 0)} | {cell(t['PerLookup'], 0)} | "
              f"{cell(t['ScanFloor'], 1)} | "
              f"{cell([p / r for p, r in zip(t['PerLookup'], t['Raster'])], 2)} | "
              f"{cell([o / s for o, s in zip(t['ReadOnly'], t['ScanFloor'])], 2)} | "
              f"{cell(mark, 0)} | {cell([m / b for m, b in zip(mark, base_mark)], 2)} |")


if __name__ == "__main__":
    main(sys.argv[1:])
