#!/usr/bin/python3
"""Times reading and writing a MOL2 file of 100,000 molecules, one molecule at a time: ours with the
default MOL2 flavors (reader with its typing and Kekule pass; writer with aromaticity, Tripos types
and names; the write time is that of reading and writing less that of reading) against Open Babel
(pybel's reader; obabel -imol2 -omol2 for reading and writing) and RDKit (MolFromMol2Block per
record; RDKit has no MOL2 writer) in the same run. The file repeats the
records of the small real MOL2 files, each copy with its own title. Prints molecules per second
and each program's time over ours (above 1: slower than ours).

Usage: /usr/bin/python3 bench/mol2.py BUILD/bench/qz_bench_mol2 [--folder ../shared/data/real/mol2]
       [--molecules 100000] [--runs 1]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

from openbabel import openbabel as ob
from openbabel import pybel
from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")
ob.obErrorLog.SetOutputLevel(0)

SOURCES = ["benzene.mol2", "Sulfonate.mol2", "chargedAmidine.mol2", "pyridiniumPhenyl.mol2",
           "m_112.mol2", "Issue3399798.mol2"]


def records(folder):
    out = []
    for name in SOURCES:
        with open(os.path.join(folder, name), encoding="latin-1") as handle:
            text = handle.read()
        for part in text.split("@<TRIPOS>MOLECULE")[1:]:
            lines = part.split("\n")
            out.append(lines[2:])  # behind the title
    return out


def build(folder, count, path):
    blocks = records(folder)
    with open(path, "w") as out:
        for i in range(count):
            out.write("@<TRIPOS>MOLECULE\nmol%d\n" % i)
            out.write("\n".join(blocks[i % len(blocks)]))


def best(runs, function):
    fastest = 1e300
    for _ in range(runs):
        start = time.perf_counter()
        function()
        fastest = min(fastest, time.perf_counter() - start)
    return fastest


def rdkit_read(path):
    with open(path) as handle:
        text = handle.read()
    for block in text.split("@<TRIPOS>MOLECULE")[1:]:
        Chem.MolFromMol2Block("@<TRIPOS>MOLECULE" + block, removeHs=False)


def openbabel_read(path):
    for _ in pybel.readfile("mol2", path):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tool")
    parser.add_argument("--folder", default="../shared/data/real/mol2")
    parser.add_argument("--molecules", type=int, default=100000)
    parser.add_argument("--runs", type=int, default=1)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "large.mol2")
        build(args.folder, args.molecules, source)
        ours_out = os.path.join(work, "ours.mol2")
        ours = json.loads(subprocess.run([args.tool, source, ours_out, str(args.runs)],
                                         capture_output=True, text=True, check=True).stdout)
        babel_out = os.path.join(work, "babel.mol2")
        babel_read = best(args.runs, lambda: openbabel_read(source))
        babel_both = best(args.runs, lambda: subprocess.run(
            ["obabel", "-imol2", source, "-omol2", "-O", babel_out], capture_output=True,
            check=True))
        rdkit = best(args.runs, lambda: rdkit_read(source))
    count = ours["molecules"]
    print(f"{count} molecules, {ours['atoms']} atoms")
    print(f"{'':28}{'seconds':>10}{'mol/s':>12}{'vs ours':>10}")
    rows = [("ours read", ours["read_s"], ours["read_s"]),
            ("ours write", ours["write_s"], ours["write_s"]),
            ("ours read + write", ours["read_s"] + ours["write_s"], None),
            ("Open Babel read (pybel)", babel_read, ours["read_s"]),
            ("Open Babel read + write", babel_both, ours["read_s"] + ours["write_s"]),
            ("RDKit read", rdkit, ours["read_s"])]
    for name, seconds, reference in rows:
        ratio = f"{seconds / reference:10.2f}" if reference else f"{1.0:10.2f}"
        print(f"{name:28}{seconds:10.3f}{count / seconds:12.0f}{ratio}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
