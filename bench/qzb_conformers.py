#!/usr/bin/python3
"""Times QZB multi-conformer records for molecules of the test corpus with 10 RDKit-embedded
conformers each: our plain "QZMCMolBase" and zstd-compressed "zstdQZMCMolBase" records against
RDKit's binary pickles of the same molecules (all conformers, Mol.ToBinary and Chem.Mol(bytes))
and against zstd alone over each molecule's Cartesian block (the float coordinates of every
conformer, level 7, our codec), all in the same run. Prints bytes per conformer, molecules per
second of writing and reading, and each one's read time over ours (plain).

The conformers are embedded once (ETKDG, fixed seed) and written to an SD file that both sides
read into memory before the timed passes; records are built from molecules in memory and read back
into fresh molecules without perception.

Usage: /usr/bin/python3 bench/qzb_conformers.py BUILD/bench/qz_bench_qzb_conformers
       [--count 300] [--conformers 10] [--runs 3]
"""
import argparse
import json
import os
import subprocess
import tempfile
import time

from rdkit import Chem, RDLogger
from rdkit.Chem import AllChem

RDLogger.DisableLog("rdApp.*")

CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "chem",
                      "smiles", "corpus.smi")


def embedded(count, conformers):
    """Up to count corpus molecules with hydrogens that embed conformers times."""
    with open(CORPUS) as stream:
        smiles = [line.split()[0] for line in stream if line.strip()]
    mols = []
    for index, text in enumerate(smiles):
        if len(mols) == count:
            break
        mol = Chem.MolFromSmiles(text)
        if mol is None or mol.GetNumAtoms() > 40:
            continue
        mol = Chem.AddHs(mol)
        params = AllChem.ETKDGv3()
        params.randomSeed = 17 + index
        if len(AllChem.EmbedMultipleConfs(mol, numConfs=conformers, params=params)) != conformers:
            continue
        mol.SetProp("_Name", "m%d" % index)
        mols.append(mol)
    return mols


def time_rdkit(mols, runs):
    best_write = best_read = 1e300
    size = unread = 0
    for _ in range(runs):
        start = time.perf_counter()
        pickles = [mol.ToBinary() for mol in mols]
        written = time.perf_counter()
        unread = sum(1 for data in pickles if Chem.Mol(data).GetNumConformers() == 0)
        read = time.perf_counter()
        best_write = min(best_write, written - start)
        best_read = min(best_read, read - written)
        size = sum(len(data) for data in pickles)
    return best_write, best_read, size, unread


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="the qz_bench_qzb_conformers executable")
    parser.add_argument("--count", type=int, default=300, help="molecules")
    parser.add_argument("--conformers", type=int, default=10, help="conformers per molecule")
    parser.add_argument("--runs", type=int, default=3, help="runs per program; the fastest counts")
    args = parser.parse_args()
    mols = embedded(args.count, args.conformers)
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "conformers.sdf")
        writer = Chem.SDWriter(path)
        for mol in mols:
            for conf in mol.GetConformers():
                writer.write(mol, confId=conf.GetId())
        writer.close()
        result = subprocess.run([args.program, path, str(args.runs)], check=True,
                                capture_output=True, text=True)
    ours = json.loads(result.stdout)
    conformers = ours["conformers"]
    print("%d molecules, %d conformers (RDKit ETKDG), fastest of %d run(s)" %
          (ours["molecules"], conformers, args.runs))
    rows = [("QZB plain", ours["plain"]), ("QZB zstd", ours["zstd"]),
            ("zstd Cartesian", ours["cartesian_zstd"])]
    write, read, size, unread = time_rdkit(mols, args.runs)
    rows.append(("RDKit pickle", {"write_s": write, "read_s": read, "bytes": size,
                                  "unread": unread}))
    plain_read = ours["plain"]["read_s"]
    count = len(mols)
    print("%-15s | %11s | %12s %12s | %7s | %10s" %
          ("", "bytes/conf", "write mol/s", "read mol/s", "unread", "read/ours"))
    for name, row in rows:
        print("%-15s | %11.1f | %12.0f %12.0f | %7d | %10.2f" %
              (name, row["bytes"] / conformers, count / row["write_s"], count / row["read_s"],
               row["unread"], row["read_s"] / plain_read))


if __name__ == "__main__":
    main()
