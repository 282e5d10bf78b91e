#!/usr/bin/python3
"""Times 2D depiction of the held-out molecule set (bench/heldout/make_set.py), ours against RDKit
and Open Babel in the same run, and prints molecules per second and each program's time over ours
(above 1: slower than ours).

All three start from molecules already read from the same SMILES, so only the drawing is timed:
ours is the depiction pass the SD writer runs (layout, stereo depiction checks and repairs;
qz_bench_depict), RDKit's is Compute2DCoords, Open Babel's the gen2D operation (what `obabel
--gen2D` runs). Each program's time is the fastest of the runs. bench/depict/compare.py compares the
drawings themselves.

Usage: /usr/bin/python3 bench/depict.py BUILD/bench/qz_bench_depict [--set FOLDER] [--runs 3]
  (without --set the held-out set is made into a temporary folder first)
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

from openbabel import openbabel as ob
from rdkit import Chem, RDLogger
from rdkit.Chem import rdDepictor

RDLogger.DisableLog("rdApp.*")
ob.obErrorLog.StopLogging()

HERE = os.path.dirname(os.path.abspath(__file__))


def set_smiles(folder):
    with open(os.path.join(folder, "set.tsv")) as handle:
        return [line.rstrip("\n").split("\t")[2] for line in handle]


def time_rdkit(smiles, runs):
    best = float("inf")
    for _ in range(runs):
        mols = [Chem.MolFromSmiles(text) for text in smiles]
        mols = [mol for mol in mols if mol is not None]
        start = time.perf_counter()
        for mol in mols:
            rdDepictor.Compute2DCoords(mol)
        best = min(best, time.perf_counter() - start)
    return len(mols), best


def time_openbabel(smiles, runs):
    conversion = ob.OBConversion()
    conversion.SetInFormat("smi")
    gen2d = ob.OBOp.FindType("gen2D")
    best = float("inf")
    for _ in range(runs):
        mols = []
        for text in smiles:
            mol = ob.OBMol()
            if conversion.ReadString(mol, text):
                mols.append(mol)
        start = time.perf_counter()
        for mol in mols:
            gen2d.Do(mol, "")
        best = min(best, time.perf_counter() - start)
    return len(mols), best


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("qz_bench_depict")
    parser.add_argument("--set")
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        if not args.set:
            args.set = os.path.join(folder, "heldout")
            subprocess.run([sys.executable, os.path.join(HERE, "heldout", "make_set.py"), args.set],
                           check=True)
        smiles = set_smiles(args.set)
        source = os.path.join(folder, "in.smi")
        with open(source, "w") as handle:
            handle.writelines(text + "\n" for text in smiles)
        ours = json.loads(subprocess.run([args.qz_bench_depict, source, str(args.runs)],
                                         check=True, capture_output=True, text=True).stdout)
    results = {"ours": (ours["molecules"], ours["depict_s"]),
               "RDKit": time_rdkit(smiles, args.runs),
               "Open Babel": time_openbabel(smiles, args.runs)}
    print(f"{len(smiles)} molecules of the held-out set, fastest of {args.runs} runs")
    print(f"{'':12}{'molecules':>10}{'seconds':>10}{'mol/s':>10}{'over ours':>11}")
    for name, (count, seconds) in results.items():
        print(f"{name:12}{count:>10}{seconds:>10.3f}{count / seconds:>10.0f}"
              f"{seconds / results['ours'][1]:>11.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
