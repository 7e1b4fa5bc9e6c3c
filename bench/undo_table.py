#!/usr/bin/env python3
"""Prints the undo history's tables from the JSON of one or more runs of gridpath_bench
(--benchmark_repetitions=N --benchmark_out=run.json): per picture the click as the window runs
it with the history on beside the bare click and the recorded one, and the history's click set
against the bare click timed right before it in each iteration (raster_us, over_raster); on the
largest maze undoing and redoing its search against that click in the same run, with what the
history keeps beyond the click's record. Each cell is the median over the runs of each run's
median, with the runs' range."""
import json
import re
import sys

from growth_table import cell

CLICK = re.compile(
    r"Button1Click/(?P<picture>[^/]+)/(?P<variant>Raster|Replayable|Undoable)/manual_time_median$")
STEP = re.compile(r"(?P<step>Undo|Redo)/(?P<picture>[^/]+)/manual_time_median$")
MEMORY = ("record_MiB", "beyond_record_MiB", "undone_beyond_record_MiB", "redone_beyond_record_MiB")


def read(path):
    clicks, steps = {}, {}
    for b in json.load(open(path))["benchmarks"]:
        if m := CLICK.match(b["name"]):
            clicks.setdefault(m["picture"], {"order": b["family_index"]})[m["variant"]] = \
                b["real_time"]
            if m["variant"] == "Undoable":
                clicks[m["picture"]]["paired"] = (b["raster_us"], b["over_raster"])
        elif m := STEP.match(b["name"]):
            steps[m["step"]] = (m["picture"], b["real_time"], {k: b[k] for k in MEMORY})
    return clicks, steps


def main(paths):
    runs = [read(p) for p in paths]
    print("| picture | `Raster` | `Replayable` | `Undoable` | `Undoable` / `Raster` |"
          " paired `Raster` | paired `Undoable` / `Raster` |")
    print("|---|---|---|---|---|---|---|")
    # In the order the benchmarks were registered: the runs report them as their repetitions end.
    for picture in sorted(runs[0][0], key=lambda p: runs[0][0][p]["order"]):
        raster = [r[0][picture]["Raster"] for r in runs]
        # Runs without Replayable leave its column empty.
        replayable = [r[0][picture].get("Replayable") for r in runs]
        undoable = [r[0][picture]["Undoable"] for r in runs]
        paired = [r[0][picture]["paired"] for r in runs]
        replayable_cell = cell(replayable, 0) if None not in replayable else "-"
        print(f"| {picture} | {cell(raster, 0)} | {replayable_cell} | {cell(undoable, 0)} | "
              f"{cell([u / r for u, r in zip(undoable, raster)], 2)} | "
              f"{cell([p[0] for p in paired], 0)} | {cell([p[1] for p in paired], 2)} |")
    print()
    print("| step | µs | `Raster` click, µs | step / click |")
    print("|---|---|---|---|")
    for step, (picture, _, memory) in runs[0][1].items():
        times = [r[1][step][1] for r in runs]
        click = [r[0][picture]["Raster"] for r in runs]
        print(f"| `{step}/{picture}` | {cell(times, 0)} | {cell(click, 0)} | "
              f"{cell([t / c for t, c in zip(times, click)], 2)} |")
    if runs[0][1]:
        memory = next(iter(runs[0][1].values()))[2]
        print("\n" + ", ".join(f"`{k}` {v:.2f}" for k, v in memory.items()))


if __name__ == "__main__":
    main(sys.argv[1:])
