#!/usr/bin/python3
"""Times QZB multi-conformer records for molecules of the test corpus with 10 RDKit-embedded
conformers each: our plain "QZMCMolBase" and zstd-compressed "zstdQZMCMolBase" records against
RDKit's binary pickles of the same molecules (all conformers, Mol.ToBinary and Chem.Mol(bytes))
and against zstd alone over each molecule's Cartesian block (the float coordinates of every
conformer, level 7, our codec), all in the same run. Prints bytes per conformer, molecules per
second of writing and reading, and each one's time over ours (plain; above 1: we are faster), the
median of the pinned runs with their range (bench/qzbenchtiming.py).

The conformers are embedded once (ETKDG, fixed seed) and written to an SD file, which ours reads
into memory before the timed passes; RDKit keeps the embedded molecules themselves, the same atoms,
bonds and coordinates. Each side then writes one record per molecule from the molecules in memory
and reads each back into a fresh molecule, dropped at once, without perception. RDKit runs through
Python: a pickle of ten conformers takes tens of microseconds, Python's call and objects about one
per molecule, a few per cent in RDKit's disfavour.

Usage: /usr/bin/python3 bench/qzb_conformers.py BUILD/bench/qz_bench_qzb_conformers
       [--count 300] [--conformers 10] [--runs 3]
"""
import argparse
import os
import sys
import tempfile

from rdkit import Chem, RDLogger
from rdkit.Chem import AllChem

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import qzbenchtiming as timing  # noqa: E402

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
    """RDKit's pickles of mols: {"write", "read"} Timings, total bytes and unread pickles."""
    pickles, unread = [], []

    def write():
        pickles[:] = [mol.ToBinary() for mol in mols]

    def read():
        unread[:] = [data for data in pickles if Chem.Mol(data).GetNumConformers() == 0]

    passes = timing.measure_passes([("write", write), ("read", read)], runs)
    return passes, sum(len(data) for data in pickles), len(unread)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="the qz_bench_qzb_conformers executable")
    parser.add_argument("--count", type=int, default=300, help="molecules")
    parser.add_argument("--conformers", type=int, default=10, help="conformers per molecule")
    parser.add_argument("--runs", type=int, default=timing.RUNS, help="runs per program")
    args = parser.parse_args()
    runs = max(args.runs, timing.RUNS)
    core = timing.pin_to_one_core()
    mols = embedded(args.count, args.conformers)
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "conformers.sdf")
        writer = Chem.SDWriter(path)
        for mol in mols:
            for conf in mol.GetConformers():
                writer.write(mol, confId=conf.GetId())
        writer.close()
        ours = timing.run_json([args.program, path, runs])
    conformers = ours["conformers"]
    print("%d molecules, %d conformers (RDKit ETKDG); every side pinned to core %d, median of %d "
          "runs (range)" % (ours["molecules"], conformers, core, runs))
    rows, sizes = [], []
    for name, key in (("QZB plain", "plain"), ("QZB zstd", "zstd"),
                      ("zstd Cartesian", "cartesian_zstd")):
        form = ours[key]
        rows.append((name, timing.passes_of(form, ("write", "read")), form["unread"]))
        sizes.append((name, form["bytes"]))
    passes, size, unread = time_rdkit(mols, runs)
    rows.append(("RDKit pickle (Python)", passes, unread))
    sizes.append(("RDKit pickle", size))
    timing.print_rows(rows, len(mols), [("write", "write"), ("read", "read")])
    print("bytes per conformer: " + ", ".join("%s %.1f" % (name, size / conformers)
                                              for name, size in sizes))


if __name__ == "__main__":
    main()
