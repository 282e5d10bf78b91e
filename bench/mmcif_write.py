#!/usr/bin/python3
"""Times writing mmCIF: ours (the molecule stream's mmCIF writer with its default flavor, text in
memory) against gemmi's make_mmcif_document of the same structure and its text, in C++, in the same
run, each side pinned to the same core and run at least three times (bench/qzbenchtiming.py). The
files are the largest real mmCIF file (by atom sites) and two of about 10^4 and 10^5 atoms built
from it by gemmi (as bench/mmcif.py builds them). Prints atoms per second and gemmi's time over ours
(above 1: we are faster), the median of the runs with their range; between the two built files the
growth exponent of each side and its peak memory per atom.

Both sides start from a structure read before the clock starts and end with the text in memory:
ours regenerates entities, components, cell, symmetry and connections as it writes, gemmi writes
what its structure holds. Each side's peak memory holds what it read, what it built and the text.

Usage: /usr/bin/python3 bench/mmcif_write.py BUILD/bench/qz_bench_mmcif_write
       [--folder ../shared/data/real/mmcif] [--runs 3]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mmcif import bench_arguments, gemmi_program, print_growth, timed_structures  # noqa: E402
import qzbenchtiming as timing  # noqa: E402


def main():
    args = bench_arguments(__doc__, "qz_bench_mmcif_write")
    built = []
    for path, name, is_built in timed_structures(args):
        ours = timing.run_json([args.program, path, args.runs])
        peer = timing.run_json([gemmi_program(args.program), path, args.runs, "write"])
        atoms = ours["atoms"]
        sides = {"ours": {"write": timing.of_runs(ours["write_s"])},
                 "gemmi": {"write": timing.of_runs(peer["seconds"])}}
        print("%s, %d atoms" % (name, atoms))
        timing.print_rows([("ours", sides["ours"], atoms), ("gemmi (C++)", sides["gemmi"], atoms)],
                          atoms, [("write", "write")], "atoms", "at/s")
        if is_built:
            built.append((atoms, sides, {"ours": ours["peak_bytes"], "gemmi": peer["peak_bytes"]}))
    print_growth(built, [("ours", "write"), ("gemmi", "write")])
    return 0


if __name__ == "__main__":
    sys.exit(main())
