#!/usr/bin/python3
"""Times writing 10,000 Maestro entries with QZMaestroWriter against Open Babel's Maestro writer in
the same run, each side pinned to the same core and run at least three times
(bench/qzbenchtiming.py), and prints entries per second and Open Babel's time over ours (above 1:
we are faster), the median of the runs with their range.

Both write the same drug-like molecules: the 16 entries of NCI_aids_few, cycled up to the count,
from molecules in memory. Ours reads them from the Maestro file and converts them without
perception (qz_bench_maestro_write) before the clock starts; Open Babel reads the SD twin of that
file (its Maestro reader crashes on entries without formal-charge columns), the same atoms and
bonds, before its clock starts. Only writing is timed, file closing included. Open Babel runs
through Python, one Write call per entry: about a microsecond of Python against the tens that an
entry's text takes, a few per cent in its disfavour.

Usage: /usr/bin/python3 bench/maestro_write.py BUILD/bench/qz_bench_maestro_write [--count 10000]
[--runs 3]
"""
import argparse
import os
import sys
import tempfile

from openbabel import openbabel as ob

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import qzbenchtiming as timing  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REAL = os.path.normpath(os.path.join(HERE, "..", "..", "shared", "data", "real"))
DEFAULT_MAE = os.path.join(REAL, "mae", "NCI_aids_few.mae")
DEFAULT_SDF = os.path.join(REAL, "sdf", "NCI_aids_few.sdf")


def time_open_babel(source, count, path, runs):
    """(Timing, atoms written) of Open Babel writing count entries cycled from source."""
    conversion = ob.OBConversion()
    conversion.SetInAndOutFormats("sdf", "mae")
    mols = []
    mol = ob.OBMol()
    more = conversion.ReadFile(mol, source)
    while more:
        mols.append(mol)
        mol = ob.OBMol()
        more = conversion.Read(mol)
    if not mols:
        raise RuntimeError("Open Babel cannot read " + source)

    def write():
        writer = ob.OBConversion()
        writer.SetOutFormat("mae")
        if not writer.WriteFile(mols[0], path):
            raise RuntimeError("Open Babel cannot write " + path)
        for i in range(1, count):
            writer.Write(mols[i % len(mols)])
        writer.CloseOutFile()

    atoms = sum(mols[i % len(mols)].NumAtoms() for i in range(count))
    return timing.measure(write, runs), atoms


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="the qz_bench_maestro_write executable")
    parser.add_argument("--mae", default=DEFAULT_MAE, help="Maestro input for ours")
    parser.add_argument("--sdf", default=DEFAULT_SDF, help="the same molecules for Open Babel")
    parser.add_argument("--count", type=int, default=10000, help="entries to write")
    parser.add_argument("--runs", type=int, default=timing.RUNS, help="runs per side")
    args = parser.parse_args()
    runs = max(args.runs, timing.RUNS)
    core = timing.pin_to_one_core()
    with tempfile.TemporaryDirectory() as folder:
        ours = timing.run_json([args.program, args.mae, args.count,
                                os.path.join(folder, "ours.mae"), runs])
        peer, peer_atoms = time_open_babel(args.sdf, args.count, os.path.join(folder, "ob.mae"),
                                           runs)
    print("%d entries; every side pinned to core %d, median of %d runs (range)" %
          (ours["entries"], core, runs))
    timing.print_rows([("ours", {"write": timing.of_runs(ours["seconds"])}, ours["atoms"]),
                       ("Open Babel (Python)", {"write": peer}, peer_atoms)],
                      ours["entries"], [("write", "write")], "atoms", "entries/s")


if __name__ == "__main__":
    main()
