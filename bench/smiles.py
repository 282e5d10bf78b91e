#!/usr/bin/python3
"""Times reading SMILES and writing canonical isomeric SMILES for about 1e5 molecules, ours against
RDKit (in C++) and Open Babel in the same run, and prints molecules per second for each pass and
each program's time over ours (above 1: slower than ours), the median of the pinned runs with
their range (bench/qzbenchtiming.py).

The molecules are those of the SMILES files that RDKit ships (NCI, PAINS test set, ChEMBL and
ZINC samples; about 1.6e4 different ones), each written several times by RDKit in a seeded random
atom order until the wanted count is reached, so that lines seldom repeat and every reader has to
canonicalise for itself. All three programs read the same lines. The passes compare like work:
"read" is RDKit's sanitizing SmilesToMol against our parse followed by the perception sanitizing
stands for (rings, aromaticity, symmetry classes and stereocentres), "plain" RDKit's read without
sanitizing against our parser alone, "write" canonical SMILES of the perceived molecules, which each
side keeps until they are written. Ours runs in qz_bench_smiles, RDKit in qz_bench_rdkit_reads;
Open Babel (ReadString, WriteString in "can" format), which perceives on demand, runs here, a
read-only pass and then a pass that reads and writes, writing time being the difference.

Usage: /usr/bin/python3 bench/smiles.py BUILD/bench/qz_bench_smiles [--count 100000] [--runs 3]
       [--rdkit BUILD/bench/qz_bench_rdkit_reads]
"""
import argparse
import json
import os
import random
import subprocess
import sys
import tempfile

from openbabel import openbabel as ob
from rdkit import Chem, RDLogger

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import qzbenchtiming as timing  # noqa: E402

RDLogger.DisableLog("rdApp.*")

RDKIT_DATA = "/usr/share/RDKit"
SOURCES = [
    "Data/NCI/first_5K.smi",
    "Data/Pains/test_data/wehi_mols.csv",
    "Contrib/FreeWilson/data/CHEMBL2321810.smi",
    "Contrib/fraggle/data/ChEMBL_11265_actives.smi",
    "Contrib/SA_Score/data/zim.100.txt",
    "Contrib/NIBRSubstructureFilters/examples/chembl24_structs_randomtestSample_100.csv",
]
SEED = 0xBE7C


def source_molecules():
    """The different molecules of the source files, in file order."""
    seen = set()
    for path in SOURCES:
        with open(os.path.join(RDKIT_DATA, path)) as stream:
            for line in stream:
                for field in line.replace(",", " ").split()[:2]:
                    mol = Chem.MolFromSmiles(field.strip('"'))
                    if mol is None or not mol.GetNumAtoms():
                        continue
                    canonical = Chem.MolToSmiles(mol)
                    if canonical not in seen:
                        seen.add(canonical)
                        yield mol
                    break


def input_lines(count):
    """count SMILES: the source molecules over and over, each time in a new random atom order."""
    rng = random.Random(SEED)
    pool = list(source_molecules())
    lines = []
    while len(lines) < count:
        for mol in pool[:count - len(lines)]:
            order = list(range(mol.GetNumAtoms()))
            rng.shuffle(order)
            lines.append(Chem.MolToSmiles(Chem.RenumberAtoms(mol, order), canonical=False))
    return pool, lines


def time_ours(program, path, runs):
    figures = json.loads(subprocess.run([program, path, str(runs)], check=True, capture_output=True,
                                        text=True).stdout)
    return {"read": timing.of_runs(figures["read_s"]), "plain": timing.of_runs(figures["plain_read_s"]),
            "write": timing.of_runs(figures["write_s"])}, figures["unread"]


def time_rdkit(program, path, runs):
    figures = json.loads(subprocess.run([program, "smiles", path, str(runs)], check=True,
                                        capture_output=True, text=True).stdout)
    return {"read": timing.of_runs(figures["sanitized_s"]), "plain": timing.of_runs(figures["raw_s"]),
            "write": timing.of_runs(figures["write_s"])}, figures["unread"]


def time_open_babel(lines, runs):
    ob.obErrorLog.StopLogging()
    conversion = ob.OBConversion()
    conversion.SetInAndOutFormats("smi", "can")

    def read():
        unread = 0
        for line in lines:
            if not conversion.ReadString(ob.OBMol(), line):
                unread += 1
        return unread

    def read_write():
        unread = 0
        for line in lines:
            mol = ob.OBMol()
            if conversion.ReadString(mol, line):
                conversion.WriteString(mol)
            else:
                unread += 1
        return unread

    return timing.read_and_write_passes(runs, read, read_write)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="the qz_bench_smiles executable")
    parser.add_argument("--rdkit", help="the qz_bench_rdkit_reads executable (default: beside "
                        "program)")
    parser.add_argument("--count", type=int, default=100000, help="molecules")
    parser.add_argument("--runs", type=int, default=timing.RUNS, help="runs per program")
    args = parser.parse_args()
    rdkit = args.rdkit or os.path.join(os.path.dirname(args.program), "qz_bench_rdkit_reads")
    core = timing.pin_to_one_core()
    pool, lines = input_lines(args.count)
    print("%d SMILES (%d different molecules from RDKit's files, random atom orders); every "
          "program pinned to core %d, median of %d runs (range)" %
          (len(lines), len(pool), core, args.runs))
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "molecules.smi")
        with open(path, "w") as out:
            out.write("\n".join(lines) + "\n")
        rows = [("ours",) + time_ours(args.program, path, args.runs)]
        if os.path.exists(rdkit):
            rows.append(("RDKit C++",) + time_rdkit(rdkit, path, args.runs))
        else:
            print("(no %s: configure the bench build with librdkit-dev for the RDKit row)" % rdkit)
        rows.append(("Open Babel (Python)",) + time_open_babel(lines, args.runs))
    timing.print_rows(rows, len(lines), [("read", "read"), ("plain", "plain"), ("write", "write")])


if __name__ == "__main__":
    main()
