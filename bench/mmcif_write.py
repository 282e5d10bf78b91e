#!/usr/bin/python3
"""Times writing mmCIF: ours (the molecule stream's mmCIF writer with its default flavor, text in
memory) against gemmi's make_mmcif_document of the same structure, with and without turning the
document into text, in the same run, each side pinned to the same core and run at least three
times (bench/qzbenchtiming.py). The files are the largest real mmCIF file (by atom sites) and one
of about 10^5 atoms built from it by gemmi (as bench/mmcif.py builds it). Prints atoms per second
and gemmi's time over ours (above 1: we are faster), the median of the runs with their range.

Both sides start from a structure read before the clock starts and end with the text in memory:
ours regenerates entities, components, cell, symmetry and connections as it writes; gemmi's
"document" row stops at its document, its "text" row is the job ours does. gemmi runs through
Python, one call per structure, which costs it nothing worth counting.

Usage: /usr/bin/python3 bench/mmcif_write.py BUILD/bench/qz_bench_mmcif_write
       [--folder ../shared/data/real/mmcif] [--runs 3]
"""
import os
import sys

import gemmi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mmcif import bench_arguments, timed_structures  # noqa: E402
import qzbenchtiming as timing  # noqa: E402


def main():
    args = bench_arguments(__doc__, "qz_bench_mmcif_write")
    for path, name in timed_structures(args):
        ours = timing.run_json([args.program, path, args.runs])
        structure = gemmi.read_structure(path)
        document = timing.measure(structure.make_mmcif_document, args.runs)
        text = timing.measure(lambda: structure.make_mmcif_document().as_string(), args.runs)
        atoms = ours["atoms"]
        print("%s, %d atoms" % (name, atoms))
        timing.print_rows([("ours", {"write": timing.of_runs(ours["write_s"])}, atoms),
                           ("gemmi document", {"write": document}, atoms),
                           ("gemmi text", {"write": text}, atoms)],
                          atoms, [("write", "write")], "atoms", "at/s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
