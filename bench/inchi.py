#!/usr/bin/python3
"""Times InChI creation, ours against Open Babel's InChI format on the same InChI library, each
side in C++ (qz_bench_inchi, qz_bench_inchi_openbabel), pinned to one core, in a process of its
own, at least three times (bench/qzbenchtiming.py): a figure is the median with the range of the
runs, a ratio Open Babel's time over ours (above 1: we are faster).

Both sides read the molecules before the clock starts and then write every one as an InChI line
with their default options into memory: ours through the molecule writer (its aromaticity and
stereo preparation, then the library call, with the default time-out of 60 seconds, "-W60"), Open
Babel through OBConversion::WriteString (its preparation, then the library call, with no time-out
unless one is asked for). The library reads the process clock (clock()) for its time-out, under
"-W60" about 20 times a molecule and without one about 10 times, and each read is a system call of
about half a microsecond: in Open Babel's process every read is one, in ours the library's reads go
to a clock that makes the system call about once a tick of the coarse clock
(chem/formats/inchi/qzinchiclock.h).

The molecules are the first of the NCI SMILES that RDKit ships, as many as make about 10^4 and
10^5 atoms (hydrogens included, as RDKit counts them); between the two sizes the growth exponent
log(t2/t1) / log(n2/n1) of each side is printed, and for each the peak resident memory per atom.

Usage: /usr/bin/python3 bench/inchi.py BUILD/bench [--smiles FILE] [--runs 3]
"""
import argparse
import math
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from qzbenchtiming import RUNS, of_runs, pin_to_one_core, ratio_text, run_json  # noqa: E402

SIZES = (10 ** 4, 10 ** 5)
SIDES = (("ours", "qz_bench_inchi"), ("openbabel", "qz_bench_inchi_openbabel"))
DEFAULT_SMILES = "/usr/share/RDKit/Data/NCI/first_5K.smi"


def prefix_files(source, folder):
    """{atoms: path} of SMILES files holding the first molecules of source up to each size."""
    from rdkit import Chem, RDLogger
    RDLogger.DisableLog("rdApp.*")
    paths, lines, atoms = {}, [], 0
    sizes = list(SIZES)
    with open(source) as text:
        for line in text:
            fields = line.split()
            mol = Chem.MolFromSmiles(fields[0]) if fields else None
            if mol is None:
                continue
            lines.append(fields[0] + "\n")
            atoms += Chem.AddHs(mol).GetNumAtoms()
            if sizes and atoms >= sizes[0]:
                path = os.path.join(folder, "first_%d_atoms.smi" % sizes[0])
                with open(path, "w") as target:
                    target.writelines(lines)
                paths[sizes.pop(0)] = path
    if sizes:
        raise SystemExit("%s holds fewer than %d atoms" % (source, sizes[0]))
    return paths


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("bench", help="the folder of the qz_bench_inchi programs")
    parser.add_argument("--smiles", default=DEFAULT_SMILES)
    parser.add_argument("--runs", type=int, default=RUNS, help="runs of each side, at least 3")
    args = parser.parse_args()
    runs = max(args.runs, RUNS)
    programs = [(side, os.path.join(args.bench, name)) for side, name in SIDES
                if os.path.exists(os.path.join(args.bench, name))]
    if len(programs) < 2:
        print("Open Babel's C++ library was not found: only our side is timed")
    core = pin_to_one_core()
    print("every side pinned to core %d, %d runs each, in a process of its own" % (core, runs))
    print("%9s %7s | %-10s | %-24s %9s | %s" % ("molecules", "atoms", "side", "ms (range)",
                                                 "peak B/at", "openbabel/ours"))
    rows = []
    with tempfile.TemporaryDirectory() as folder:
        for size, path in sorted(prefix_files(args.smiles, folder).items()):
            row = {}
            for side, program in programs:
                figures = run_json([program, path, runs])
                row[side] = of_runs(figures["seconds"])
                row[side + "_peak"] = 1024.0 * figures["peak_kb"] / figures["atoms"]
                row.setdefault("atoms", figures["atoms"])
                row.setdefault("molecules", figures["molecules"])
            for side, _ in programs:
                timing = row[side]
                print("%9d %7d | %-10s | %-24s %9.0f | %s" % (
                    row["molecules"], row["atoms"], side,
                    "%.4g (%.4g-%.4g)" % tuple(1000 * s for s in timing), row[side + "_peak"],
                    ratio_text(row["openbabel"], row["ours"])
                    if side == "ours" and "openbabel" in row else ""))
            rows.append(row)
    small, large = rows
    growth = ", ".join("%s %.2f" % (side, math.log(large[side].median / small[side].median) /
                                    math.log(large["atoms"] / small["atoms"]))
                       for side, _ in programs)
    print("growth exponent %d -> %d atoms: %s" % (small["atoms"], large["atoms"], growth))


if __name__ == "__main__":
    main()
