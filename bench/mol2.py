#!/usr/bin/python3
"""Times reading and writing a MOL2 file of 100,000 molecules, one molecule at a time, ours against
Open Babel and RDKit in the same run, each side pinned to the same core and run at least three
times (bench/qzbenchtiming.py), and prints molecules per second and each program's time over ours
(above 1: we are faster), the median of the runs with their range. The file repeats the records of
the small real MOL2 files, each copy with its own title.

Each side reads the file and drops every molecule once it is read; writing is timed as a pass that
reads and writes each molecule to a MOL2 file, less the read-only pass of the same run.
- ours (qz_bench_mol2): the default MOL2 flavors, the reader with its typing, Kekule pass and ring
  perception, the writer with aromaticity, Tripos types and names;
- Open Babel: its MOL2 reader and writer through OBConversion (the writer types the atoms itself);
- RDKit: MolFromMol2Block per record, sanitizing and keeping hydrogens as ours keeps them; it has
  no MOL2 writer. The records are cut from the text before its clock starts.
The peers run through Python, a call or two per molecule of a few microseconds' overhead against
the tens of microseconds a record takes.

Usage: /usr/bin/python3 bench/mol2.py BUILD/bench/qz_bench_mol2 [--folder ../shared/data/real/mol2]
       [--molecules 100000] [--runs 3]
"""
import argparse
import os
import sys
import tempfile

from openbabel import openbabel as ob
from rdkit import Chem, RDLogger

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import qzbenchtiming as timing  # noqa: E402

RDLogger.DisableLog("rdApp.*")
ob.obErrorLog.StopLogging()

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = ["benzene.mol2", "Sulfonate.mol2", "chargedAmidine.mol2", "pyridiniumPhenyl.mol2",
           "m_112.mol2", "Issue3399798.mol2"]
MARK = "@<TRIPOS>MOLECULE"


def records(folder):
    out = []
    for name in SOURCES:
        with open(os.path.join(folder, name), encoding="latin-1") as handle:
            text = handle.read()
        for part in text.split(MARK)[1:]:
            lines = part.split("\n")
            out.append(lines[2:])  # behind the title
    return out


def build(folder, count, path):
    blocks = records(folder)
    with open(path, "w") as out:
        for i in range(count):
            out.write("%s\nmol%d\n" % (MARK, i))
            out.write("\n".join(blocks[i % len(blocks)]))


def time_rdkit(path, runs):
    """({"read": Timing}, unread records) of RDKit's reads of every record of the file."""
    with open(path) as handle:
        blocks = [MARK + block for block in handle.read().split(MARK)[1:]]
    unread = []

    def read():
        unread[:] = [block for block in blocks
                     if Chem.MolFromMol2Block(block, removeHs=False) is None]

    return {"read": timing.measure(read, runs)}, len(unread)


def time_open_babel(path, out, runs):
    """({"read", "write"} Timings, 0) of Open Babel's read-only and read-and-write passes."""
    def read():
        conversion = ob.OBConversion()
        conversion.SetInFormat("mol2")
        mol = ob.OBMol()
        more = conversion.ReadFile(mol, path)
        while more:
            mol = ob.OBMol()
            more = conversion.Read(mol)
        return 0

    def read_write():
        conversion = ob.OBConversion()
        conversion.SetInAndOutFormats("mol2", "mol2")
        mol = ob.OBMol()
        more = conversion.ReadFile(mol, path)
        if more:
            conversion.WriteFile(mol, out)
        while more:
            mol = ob.OBMol()
            more = conversion.Read(mol)
            if more:
                conversion.Write(mol)
        conversion.CloseOutFile()
        return 0

    return timing.read_and_write_passes(runs, read, read_write)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("tool", help="the qz_bench_mol2 executable")
    parser.add_argument("--folder", default=os.path.join(HERE, "..", "..", "shared", "data", "real",
                                                         "mol2"))
    parser.add_argument("--molecules", type=int, default=100000)
    parser.add_argument("--runs", type=int, default=timing.RUNS, help="runs per program")
    args = parser.parse_args()
    runs = max(args.runs, timing.RUNS)
    core = timing.pin_to_one_core()
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "large.mol2")
        build(args.folder, args.molecules, source)
        ours = timing.run_json([args.tool, source, os.path.join(work, "ours.mol2"), runs])
        rows = [("ours", timing.passes_of(ours, ("read", "write")), 0),
                ("Open Babel (Python)",) + time_open_babel(source, os.path.join(work, "ob.mol2"),
                                                           runs),
                ("RDKit (Python)",) + time_rdkit(source, runs)]
    print("%d molecules, %d atoms; every side pinned to core %d, median of %d runs (range)" %
          (ours["molecules"], ours["atoms"], core, runs))
    timing.print_rows(rows, ours["molecules"], [("read", "read"), ("write", "write")])
    return 0


if __name__ == "__main__":
    sys.exit(main())
