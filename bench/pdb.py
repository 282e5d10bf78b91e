#!/usr/bin/python3
"""Times reading PDB files: ours with the default PDB flavor (reader and after-read perception)
and plain (reader only), against gemmi's read_structure, RDKit's MolFromPDBFile (default: sanitized
with proximity bonding; plain: neither) and Open Babel (default: bonds and bond orders perceived;
plain: option "b", no bonding) in the same run. The files are the largest real PDB files and one of
about 10^5 atoms built from the largest: copies of its first model, each shifted and given its own
chain ID (the chain IDs reused with residue numbers moved on once they run out), with serial
numbers running on. Prints atoms per second and each program's time over ours
(above 1: slower than ours); gemmi does no perception, so its one time stands in both columns.

Usage: /usr/bin/python3 bench/pdb.py BUILD/bench/qz_bench_pdb [--folder ../shared/data/real/pdb]
       [--files 3] [--runs 3]
"""
import argparse
import os
import sys
import tempfile

import gemmi
from openbabel import openbabel as ob
from rdkit import Chem, RDLogger

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pdbcopies import first_model_atoms, write_copies  # noqa: E402
from qzbenchreads import best, print_header, print_rows, time_ours  # noqa: E402

RDLogger.DisableLog("rdApp.*")
ob.obErrorLog.SetOutputLevel(0)

TARGET_ATOMS = 100000


def time_gemmi(path, runs):
    seconds = best(runs, lambda: gemmi.read_structure(path))
    return seconds, seconds


def time_rdkit(path, runs):
    default = best(runs, lambda: Chem.MolFromPDBFile(path, removeHs=False))
    plain = best(runs, lambda: Chem.MolFromPDBFile(path, sanitize=False, removeHs=False,
                                                   proximityBonding=False))
    return default, plain


def time_babel(path, runs):
    def read(plain):
        conversion = ob.OBConversion()
        conversion.SetInFormat("pdb")
        if plain:
            conversion.AddOption("b", ob.OBConversion.INOPTIONS)
        mol = ob.OBMol()
        more = conversion.ReadFile(mol, path)
        while more:
            mol = ob.OBMol()
            more = conversion.Read(mol)

    return best(runs, lambda: read(False)), best(runs, lambda: read(True))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="the qz_bench_pdb executable")
    parser.add_argument("--folder", default=os.path.join(here, "..", "..", "shared", "data",
                                                         "real", "pdb"))
    parser.add_argument("--files", type=int, default=3, help="largest real files timed")
    parser.add_argument("--runs", type=int, default=3, help="runs per program; the fastest counts")
    args = parser.parse_args()
    files = sorted((os.path.join(args.folder, name) for name in os.listdir(args.folder)
                    if name.endswith((".pdb", ".ent"))), key=os.path.getsize, reverse=True)
    files = files[:args.files]
    with tempfile.TemporaryDirectory() as folder:
        large = os.path.join(folder, "large.pdb")
        write_copies(files[0], TARGET_ATOMS, large)
        print_header(args.runs)
        for path in files + [large]:
            ours_default, ours_plain, atoms = time_ours(args.program, path, args.runs)
            rows = [("ours", (ours_default, ours_plain)), ("gemmi", time_gemmi(path, args.runs)),
                    ("rdkit", time_rdkit(path, args.runs)), ("obabel", time_babel(path, args.runs))]
            name = os.path.basename(path) if path != large else "built (%s copies)" % (
                atoms // max(1, len(first_model_atoms(files[0]))))
            print_rows(name, atoms, rows)
    return 0


if __name__ == "__main__":
    sys.exit(main())
