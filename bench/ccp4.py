#!/usr/bin/python3
"""Times reading and writing CCP4 maps, ours against gemmi's C++ Ccp4 doing the same work, each side
pinned to one core, in a process of its own, at least three times (bench/qzbenchtiming.py): a figure
is the median with the range of the runs, a ratio gemmi's time over ours (above 1: we are faster).

- read: our QZReadCCP4Grid against read_ccp4_file with the axes reordered to x, y, z
  (MapSetup::ReorderOnly), which is what ours gives; a map that spans its whole cell (kind "cell")
  also gains the repeated plane along each axis in ours, which gemmi does not add;
- write: our QZWriteCCP4Grid of the grid read against write_ccp4_map of the map read.

The maps are made by gemmi (qz_bench_ccp4 make): float cubes of about 10^6 and 10^7 points, a box
inside a cell twice its size and a whole cell. Between the two sizes the growth exponent
log(t2/t1) / log(n2/n1) of each side is printed, and for each the peak resident memory per point.

Usage: /usr/bin/python3 bench/ccp4.py BUILD/bench/qz_bench_ccp4 [--runs 3]
"""
import argparse
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from qzbenchtiming import RUNS, of_runs, pin_to_one_core, ratio_text, run_json  # noqa: E402

SIZES = (10 ** 6, 10 ** 7)
KINDS = ("box", "cell")
SIDES = ("ours", "gemmi")


def exponent(small, large, side, work):
    return math.log(large[side][work].median / small[side][work].median) / math.log(
        large["points"] / small["points"])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="qz_bench_ccp4")
    parser.add_argument("--runs", type=int, default=RUNS, help="runs of each side, at least 3")
    args = parser.parse_args()
    runs = max(args.runs, RUNS)
    core = pin_to_one_core()
    print("every side pinned to core %d, %d runs each, in a process of its own" % (core, runs))
    print("%-5s %9s | %-5s | %-24s %-24s %9s | %-19s %-19s" % (
        "kind", "points", "side", "read ms (range)", "write ms (range)", "peak B/pt",
        "read gemmi/ours", "write gemmi/ours"))
    with tempfile.TemporaryDirectory() as folder:
        for kind in KINDS:
            rows = []
            for size in SIZES:
                path = os.path.join(folder, "%s%d.map" % (kind, size))
                make = [args.program, "make", size, path] + (["cell"] if kind == "cell" else [])
                subprocess.run([str(part) for part in make], check=True)
                row = {}
                for side in SIDES:
                    figures = run_json([args.program, side, path, runs])
                    row[side] = {work: of_runs(figures[work + "_s"]) for work in ("read", "write")}
                    row[side]["peak"] = 1024.0 * figures["peak_kb"] / figures["points"]
                    row.setdefault("points", figures["points"])
                for side in SIDES:
                    timings = row[side]
                    print("%-5s %9d | %-5s | %-24s %-24s %9.1f | %-19s %-19s" % (
                        kind, row["points"], side, ms_text(timings["read"]),
                        ms_text(timings["write"]), timings["peak"],
                        ratio_text(row["gemmi"]["read"], row["ours"]["read"]) if side == "ours" else "",
                        ratio_text(row["gemmi"]["write"], row["ours"]["write"]) if side == "ours" else ""))
                rows.append(row)
            small, large = rows
            print("%s growth exponent %d -> %d points: read ours %.2f gemmi %.2f, write ours %.2f "
                  "gemmi %.2f" % (kind, small["points"], large["points"],
                                  exponent(small, large, "ours", "read"),
                                  exponent(small, large, "gemmi", "read"),
                                  exponent(small, large, "ours", "write"),
                                  exponent(small, large, "gemmi", "write")))


def ms_text(timing):
    return "%.4g (%.4g-%.4g)" % tuple(1000 * seconds for seconds in timing)


if __name__ == "__main__":
    main()
