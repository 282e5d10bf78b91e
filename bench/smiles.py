#!/usr/bin/python3
"""Times reading SMILES and writing canonical isomeric SMILES for about 1e5 molecules, ours against
RDKit and Open Babel in the same run, and prints molecules per second for reading, writing and
both, and each program's time over ours (above 1: slower than ours).

The molecules are those of the SMILES files that RDKit ships (NCI, PAINS test set, ChEMBL and
ZINC samples; about 1.6e4 different ones), each written several times by RDKit in a seeded random
atom order until the wanted count is reached, so that lines seldom repeat and every reader has to
canonicalise for itself. All three programs read the same lines: ours through qz_bench_smiles
(one read pass, then one write pass over the molecules read), RDKit (MolFromSmiles, MolToSmiles)
and Open Babel (ReadString, WriteString in "can" format) here, a read-only pass and then a pass
that reads and writes, writing time being the difference.

Usage: /usr/bin/python3 bench/smiles.py BUILD/bench/qz_bench_smiles [--count 100000] [--runs 1]
"""
import argparse
import json
import os
import random
import subprocess
import tempfile
import time

from openbabel import openbabel as ob
from rdkit import Chem, RDLogger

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
    result = subprocess.run([program, path, str(runs)], check=True, capture_output=True, text=True)
    figures = json.loads(result.stdout)
    return figures["read_s"], figures["read_s"] + figures["write_s"], figures["unread"]


def best_of(runs, passes):
    """The fastest time of each pass over runs; passes return the count of unread lines."""
    best = [1e300] * len(passes)
    unread = 0
    for _ in range(runs):
        for index, one_pass in enumerate(passes):
            start = time.perf_counter()
            unread = one_pass()
            best[index] = min(best[index], time.perf_counter() - start)
    return best[0], best[1], unread


def time_rdkit(lines, runs):
    def read():
        return sum(1 for line in lines if Chem.MolFromSmiles(line) is None)

    def read_write():
        unread = 0
        for line in lines:
            mol = Chem.MolFromSmiles(line)
            if mol is None:
                unread += 1
            else:
                Chem.MolToSmiles(mol)
        return unread

    return best_of(runs, [read, read_write])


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

    return best_of(runs, [read, read_write])


def print_rows(rows, count):
    """The table of (name, (read seconds, total seconds, unread)) rows for count molecules, ours
    first: molecules per second of each pass and each program's time over ours."""
    ours_read, ours_total, _ = rows[0][1]
    print("%-10s | %12s %12s %12s | %7s | %12s %12s" %
          ("program", "read mol/s", "write mol/s", "both mol/s", "unread", "time/ours", "time/ours"))
    print("%-10s | %12s %12s %12s | %7s | %12s %12s" % ("", "", "", "", "", "(read)", "(both)"))
    for name, (read, total, unread) in rows:
        print("%-10s | %12.0f %12.0f %12.0f | %7d | %12.2f %12.2f" %
              (name, count / read, count / (total - read), count / total, unread,
               read / ours_read, total / ours_total))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="the qz_bench_smiles executable")
    parser.add_argument("--count", type=int, default=100000, help="molecules")
    parser.add_argument("--runs", type=int, default=1, help="runs per program; the fastest counts")
    args = parser.parse_args()
    pool, lines = input_lines(args.count)
    print("%d SMILES (%d different molecules from RDKit's files, random atom orders), "
          "fastest of %d run(s)" % (len(lines), len(pool), args.runs))
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "molecules.smi")
        with open(path, "w") as out:
            out.write("\n".join(lines) + "\n")
        rows = [("ours", time_ours(args.program, path, args.runs)),
                ("RDKit", time_rdkit(lines, args.runs)),
                ("Open Babel", time_open_babel(lines, args.runs))]
    print_rows(rows, len(lines))


if __name__ == "__main__":
    main()
