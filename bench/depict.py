#!/usr/bin/python3
"""Times 2D depiction, ours against RDKit (and Open Babel on the held-out set) in the same run,
each side pinned to the same core and run at least three times (bench/qzbenchtiming.py), and
prints molecules per second and each program's time over ours (above 1: we are faster), the median
of the runs with their range, with a quality table beside the timings.

Sets: the held-out molecule set (bench/heldout/make_set.py), and drug-like molecules (one
fragment, 10 to 50 heavy atoms, weight 150 to 600) from the SMILES and SD files RDKit ships, taken
in file order until they hold 10^4 and 10^5 heavy atoms; the two drug-like sizes give the growth
exponent of each side's time (1: linear in the atoms) and its peak memory per atom (the program's
whole peak, the molecules read included, over the set's atoms).

All sides start from molecules already read from the same SMILES, fresh ones in every run so that
no run finds the coordinates of the one before, and only the drawing is timed; each side draws
every molecule it could read (the table gives their number). Ours is the depiction pass the SD
writer runs (layout, then the stereo depiction checks and repairs: wedges that RDKit and Open
Babel would leave to a later step, so ours does a little more; qz_bench_depict), RDKit's is
Compute2DCoords in C++ (qz_bench_depict_rdkit; through Python, one call per molecule, where its
C++ libraries are missing), Open Babel's the gen2D operation (what `obabel --gen2D` runs) through
Python. The quality table gives, on the heavy atoms of the last run's drawings scaled to mean bond
length 1, the mean bond-length spread, the drawings with a spread above 0.1, and the clashes (pairs
not bonded to each other closer than half a bond) in all and per 1000 atoms;
bench/depict/compare.py compares the drawings in more ways (crossings, stereo read back).

Usage: /usr/bin/python3 bench/depict.py BUILD/bench/qz_bench_depict [--set FOLDER] [--runs 3]
  (without --set the held-out set is made into a temporary folder first; qz_bench_depict_rdkit is
  taken from the same folder)
"""
import argparse
import glob
import json
import math
import os
import subprocess
import sys
import tempfile
import time

from openbabel import openbabel as ob
from rdkit import Chem, RDConfig, RDLogger
from rdkit.Chem import Descriptors, rdDepictor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import qzbenchtiming as timing  # noqa: E402

RDLogger.DisableLog("rdApp.*")
ob.obErrorLog.StopLogging()

HERE = os.path.dirname(os.path.abspath(__file__))
DRUG_LIKE_ATOMS = [10 ** 4, 10 ** 5]


def set_smiles(folder):
    with open(os.path.join(folder, "set.tsv")) as handle:
        return [line.rstrip("\n").split("\t")[2] for line in handle]


def drug_like_smiles(limit):
    """SMILES of drug-like molecules from RDKit's shipped files, in file order, until they hold
    limit heavy atoms (fewer when the files run out)."""
    share = os.path.dirname(RDConfig.RDDataDir)
    files = sorted(glob.glob(os.path.join(share, "**", "*.smi"), recursive=True))
    sd_files = sorted(glob.glob(os.path.join(share, "**", "*.sdf"), recursive=True))
    seen, out, atoms = set(), [], 0

    def candidates():
        for path in files:
            with open(path, errors="replace") as handle:
                for line in handle:
                    fields = line.split()
                    if fields:
                        yield Chem.MolFromSmiles(fields[0])
        for path in sd_files:
            try:
                yield from Chem.SDMolSupplier(path)
            except OSError:
                continue

    for mol in candidates():
        if mol is None or len(Chem.GetMolFrags(mol)) != 1:
            continue
        if not 10 <= mol.GetNumHeavyAtoms() <= 50 or not 150 <= Descriptors.MolWt(mol) <= 600:
            continue
        text = Chem.MolToSmiles(mol)
        if text in seen:
            continue
        seen.add(text)
        out.append(text)
        atoms += mol.GetNumHeavyAtoms()
        if atoms >= limit:
            break
    return out, atoms


def run_program(command):
    """(the JSON line a bench program prints, its peak memory in bytes)."""
    figures = timing.run_json(command)
    return figures, figures.get("peak_bytes", 0)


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


def write_smiles(smiles, path):
    with open(path, "w") as handle:
        handle.writelines(text + "\n" for text in smiles)


def quality_row(name, figures):
    q = figures.get("quality")
    if not q:
        return "%-22s | %s" % (name, "-")
    per = 1000.0 * q["clashes"] / q["atoms"] if q["atoms"] else 0.0
    return "%-22s | %11.5f | %6d | %7d | %9.3f | %7d" % (
        name, q["mean_spread"], q["uneven"], q["clashes"], per, q["clashed"])


def print_quality(rows):
    print("%-22s | %11s | %6s | %7s | %9s | %7s" % ("quality", "mean spread", ">0.1", "clashes",
                                                    "per 1000", "clashed"))
    for name, figures in rows:
        print(quality_row(name, figures))


def time_set(args, smiles, folder, with_open_babel):
    """Prints the timing and quality tables of one set; answers {side: (median s, peak bytes)}."""
    source = os.path.join(folder, "in.smi")
    write_smiles(smiles, source)
    ours, ours_peak = run_program([args.qz_bench_depict, source, args.runs])
    rows = [("ours", ours["molecules"], timing.of_runs(ours["depict_s"]))]
    quality = [("ours", ours)]
    growth = {"ours": (rows[0][2].median, ours_peak)}
    rdkit_program = os.path.join(os.path.dirname(args.qz_bench_depict), "qz_bench_depict_rdkit")
    if os.path.exists(rdkit_program):
        rdkit, rdkit_peak = run_program([rdkit_program, source, args.runs])
        rows.append(("RDKit (C++)", rdkit["molecules"], timing.of_runs(rdkit["depict_s"])))
        quality.append(("RDKit (C++)", rdkit))
        growth["RDKit"] = (rows[-1][2].median, rdkit_peak)
    else:
        rows.append(("RDKit (Python)",) + time_rdkit(smiles, args.runs))
    if with_open_babel:
        rows.append(("Open Babel (Python)",) + time_openbabel(smiles, args.runs))
    timing.print_rows([(name, {"depict": seconds}, drawn) for name, drawn, seconds in rows], None,
                      [("depict", "depict")], "drawn")
    print_quality(quality)
    return growth


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("qz_bench_depict")
    parser.add_argument("--set")
    parser.add_argument("--runs", type=int, default=timing.RUNS)
    args = parser.parse_args()
    args.runs = max(args.runs, timing.RUNS)
    core = timing.pin_to_one_core()
    with tempfile.TemporaryDirectory() as folder:
        if not args.set:
            args.set = os.path.join(folder, "heldout")
            subprocess.run([sys.executable, os.path.join(HERE, "heldout", "make_set.py"), args.set],
                           check=True)
        smiles = set_smiles(args.set)
        print("%d molecules of the held-out set; every side pinned to core %d, median of %d runs "
              "(range)" % (len(smiles), core, args.runs))
        time_set(args, smiles, folder, True)
        sizes = []
        for limit in DRUG_LIKE_ATOMS:
            drug_like, atoms = drug_like_smiles(limit)
            print("\n%d drug-like molecules, %d heavy atoms" % (len(drug_like), atoms))
            sizes.append((atoms, time_set(args, drug_like, folder, False)))
    (small_atoms, small), (large_atoms, large) = sizes
    print("\n%-22s | %15s | %22s" % ("drug-like growth", "exponent", "peak memory per atom"))
    for side in small:
        if side not in large:
            continue
        exponent = math.log(large[side][0] / small[side][0]) / math.log(large_atoms / small_atoms)
        print("%-22s | %15.2f | %11.0f / %7.0f B" % (side, exponent, small[side][1] / small_atoms,
                                                    large[side][1] / large_atoms))
    return 0


if __name__ == "__main__":
    sys.exit(main())
