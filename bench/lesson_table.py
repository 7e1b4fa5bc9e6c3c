#!/usr/bin/env python3
"""Prints the search without a window's tables from the JSON of one or more runs of gridpath_bench
(--benchmark_filter='SearchCommand' --benchmark_out=run.json): `gridpath --search` of the largest
maze against its budget (the empty application, one Raster click, 1.2 times Qt's PNG writer and
reader), and 200 scenes of 1280 x 720 on one core, on four as threads and as four processes. Each
cell is the median over the runs, with the runs' range."""
import json
import sys

from growth_table import cell

MAZE = "SearchCommand/Maze3840x2160/iterations:15/manual_time"
MANY = "SearchCommand/Scenes1280x720x200/iterations:3/manual_time"


def read(path):
    return {b["name"]: b for b in json.load(open(path))["benchmarks"]}


def main(paths):
    runs = [read(p) for p in paths]
    maze = [r[MAZE] for r in runs]
    print("| part | ms |")
    print("|---|---|")
    print(f"| `gridpath --search` | {cell([m['real_time'] for m in maze], 1)} |")
    for key, name in (("empty_ms", "empty application"), ("click_ms", "`Raster` click"),
                      ("writer_ms", "Qt's PNG writer"), ("reader_ms", "Qt's PNG reader"),
                      ("budget_ms", "budget")):
        print(f"| {name} | {cell([m[key] for m in maze], 1)} |")
    print(f"\nAgainst the budget: {cell([m['of_budget'] for m in maze], 2)}.\n")
    many = [r[MANY] for r in runs]
    print("| 200 scenes | s | speed-up |")
    print("|---|---|---|")
    print(f"| one core | {cell([m['one_core_s'] for m in many], 2)} | 1 |")
    print(f"| four cores, threads | {cell([m['threads_s'] for m in many], 2)} | "
          f"{cell([m['threads_speedup'] for m in many], 2)} |")
    print(f"| four cores, four processes | {cell([m['processes_s'] for m in many], 2)} | "
          f"{cell([m['processes_speedup'] for m in many], 2)} |")


if __name__ == "__main__":
    main(sys.argv[1:])
