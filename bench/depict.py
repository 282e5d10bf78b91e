#!/usr/bin/python3
"""Times 2D depiction of the held-out molecule set (bench/heldout/make_set.py), ours against RDKit
and Open Babel in the same run, each side pinned to the same core and run at least three times
(bench/qzbenchtiming.py), and prints molecules per second and each program's time over ours
(above 1: we are faster), the median of the runs with their range.

All three start from molecules already read from the same SMILES, fresh ones in every run so that
no run finds the coordinates of the one before, and only the drawing is timed; each side draws
every molecule it could read (the table gives their number). Ours is the depiction pass the SD
writer runs (layout, then the stereo depiction checks and repairs: wedges that RDKit and Open
Babel would leave to a later step, so ours does a little more; qz_bench_depict), RDKit's is
Compute2DCoords, Open Babel's the gen2D operation (what `obabel --gen2D` runs). RDKit and Open
Babel run through Python, one call per molecule: microseconds against the milliseconds a layout
takes. bench/depict/compare.py compares the drawings themselves.

Usage: /usr/bin/python3 bench/depict.py BUILD/bench/qz_bench_depict [--set FOLDER] [--runs 3]
  (without --set the held-out set is made into a temporary folder first)
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

from openbabel import openbabel as ob
from rdkit import Chem, RDLogger
from rdkit.Chem import rdDepictor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import qzbenchtiming as timing  # noqa: E402

RDLogger.DisableLog("rdApp.*")
ob.obErrorLog.StopLogging()

HERE = os.path.dirname(os.path.abspath(__file__))


def set_smiles(folder):
    with open(os.path.join(folder, "set.tsv")) as handle:
        return [line.rstrip("\n").split("\t")[2] for line in handle]


def fresh_runs(read, draw, runs):
    """(molecules drawn, Timing) of runs draws of every molecule, each run over fresh molecules
    from read(), which is not timed."""
    seconds = []
    for _ in range(runs):
        mols = read()
        start = time.perf_counter()
        for mol in mols:
            draw(mol)
        seconds.append(time.perf_counter() - start)
    return len(mols), timing.of_runs(seconds)


def time_rdkit(smiles, runs):
    def read():
        return [mol for mol in (Chem.MolFromSmiles(text) for text in smiles) if mol is not None]

    return fresh_runs(read, rdDepictor.Compute2DCoords, runs)


def time_openbabel(smiles, runs):
    conversion = ob.OBConversion()
    conversion.SetInFormat("smi")
    gen2d = ob.OBOp.FindType("gen2D")

    def read():
        mols = []
        for text in smiles:
            mol = ob.OBMol()
            if conversion.ReadString(mol, text):
                mols.append(mol)
        return mols

    return fresh_runs(read, lambda mol: gen2d.Do(mol, ""), runs)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("qz_bench_depict")
    parser.add_argument("--set")
    parser.add_argument("--runs", type=int, default=timing.RUNS)
    args = parser.parse_args()
    runs = max(args.runs, timing.RUNS)
    core = timing.pin_to_one_core()
    with tempfile.TemporaryDirectory() as folder:
        if not args.set:
            args.set = os.path.join(folder, "heldout")
            subprocess.run([sys.executable, os.path.join(HERE, "heldout", "make_set.py"), args.set],
                           check=True)
        smiles = set_smiles(args.set)
        source = os.path.join(folder, "in.smi")
        with open(source, "w") as handle:
            handle.writelines(text + "\n" for text in smiles)
        ours = timing.run_json([args.qz_bench_depict, source, runs])
    rows = [("ours", ours["molecules"], timing.of_runs(ours["depict_s"])),
            ("RDKit (Python)",) + time_rdkit(smiles, runs),
            ("Open Babel (Python)",) + time_openbabel(smiles, runs)]
    print("%d molecules of the held-out set; every side pinned to core %d, median of %d runs "
          "(range)" % (len(smiles), core, runs))
    timing.print_rows([(name, {"depict": seconds}, drawn) for name, drawn, seconds in rows], None,
                      [("depict", "depict")], "drawn")
    return 0


if __name__ == "__main__":
    sys.exit(main())
