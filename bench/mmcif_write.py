#!/usr/bin/python3
"""Times writing mmCIF: ours (the molecule stream's mmCIF writer with its default flavor, text in
memory) against gemmi's make_mmcif_document of the same structure, with and without turning the
document into text, in the same run. The files are the largest real mmCIF file (by atom sites)
and one of about 10^5 atoms built from it by gemmi (as bench/mmcif.py builds it). Prints atoms per
second and gemmi's time over ours (above 1: slower than ours).

Usage: /usr/bin/python3 bench/mmcif_write.py BUILD/bench/qz_bench_mmcif_write
       [--folder ../shared/data/real/mmcif] [--runs 3]
"""
import json
import os
import subprocess
import sys
import tempfile

import gemmi

from mmcif import bench_arguments, build_large, largest_structure
from qzbenchreads import best


def main():
    args = bench_arguments(__doc__, "qz_bench_mmcif_write")
    largest = largest_structure(args.folder)
    print("fastest of %d run(s); time/ours above 1: slower than ours" % args.runs)
    print("%-22s %7s | %-18s %12s %10s" % ("file", "atoms", "program", "atoms/s", "time/ours"))
    with tempfile.TemporaryDirectory() as folder:
        large = os.path.join(folder, "large.cif")
        copies = build_large(largest, large)
        for path in (largest, large):
            result = subprocess.run([args.program, path, str(args.runs)], check=True,
                                    capture_output=True, text=True)
            ours = json.loads(result.stdout)
            structure = gemmi.read_structure(path)
            document = best(args.runs, structure.make_mmcif_document)
            text = best(args.runs, lambda: structure.make_mmcif_document().as_string())
            name = os.path.basename(path) if path != large else "built (%d copies)" % copies
            atoms = ours["atoms"]
            for program, seconds in (("ours", ours["write_s"]), ("gemmi document", document),
                                     ("gemmi text", text)):
                print("%-22s %7d | %-18s %12.0f %10.2f" % (name, atoms, program, atoms / seconds,
                                                          seconds / ours["write_s"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
