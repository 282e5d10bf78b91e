#!/usr/bin/python3
"""Times reading PDB files, ours against gemmi and RDKit doing the same work in the same run, each
side pinned to one core and run at least three times (bench/qzbenchtiming.py): a figure is the
median with the range of the runs, a ratio the peer's time over ours (above 1: we are faster).

- plain: our reader alone (the flavor's reader bits) against gemmi's C++ read_pdb_file, which
  builds its structure hierarchy and perceives nothing;
- default: our default flavor (connectivity, rings, bond orders, hydrogens, charges, secondary
  structure), and the same without secondary structure, against RDKit's PDBFileToMol as
  MolFromPDBFile runs it (proximity bonding and sanitizing; hydrogens kept, as ours keeps them).
  RDKit is timed in C++ when bench/CMakeLists.txt found its libraries, else through Python, which
  the table then says.
  On a file of several models the two do not do the same work, which the table says too: RDKit
  reads the models as conformers of one molecule and perceives it once, ours reads and perceives
  each model as a molecule.

A run reads a file as many times as make about READ_BYTES together (at least once), after one read
that is not timed, and its figure is the seconds per read: a small file is then timed warm, as a
job reading many files sees it, on every side alike, and well above the clock's resolution.

The files are the largest real PDB files and two built from the largest: copies of its first
model, each shifted and given its own chain ID (bench/pdbcopies.py), of about 10^4 and 10^5
atoms; between those two the growth exponent log(t2/t1) / log(n2/n1) of each of our reads is
printed. On those two the plain read and gemmi's are also timed cold: the only read of a fresh
program, the median of as many programs as runs, whose peak memory per atom is printed too.

Usage: /usr/bin/python3 bench/pdb.py BUILD/bench [--folder ../shared/data/real/pdb] [--files 3]
       [--runs 3]
"""
import argparse
import math
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pdbcopies import write_copies  # noqa: E402
from qzbenchtiming import (RUNS, Timing, measure, memory_text, of_runs,  # noqa: E402
                           pin_to_one_core, ratio_text, run_json)

SIZES = (10000, 100000)
READ_BYTES = 8 * 10 ** 6


def reads_of(path):
    """The reads of a run of the file."""
    return max(1, READ_BYTES // max(1, os.path.getsize(path)))


def rdkit_python(path, runs, reads):
    """RDKit's default read through its Python module, for machines without its C++ files."""
    from rdkit import Chem, RDLogger
    RDLogger.DisableLog("rdApp.*")

    def read_all():
        for _ in range(reads):
            Chem.MolFromPDBFile(path, removeHs=False)

    Chem.MolFromPDBFile(path, removeHs=False)
    timing = measure(read_all, runs)
    return Timing(*(seconds / reads for seconds in timing))


def time_file(programs, path, runs):
    reads = reads_of(path)
    ours = run_json([programs["ours"], path, runs, reads])
    row = {"atoms": ours["atoms"], "models": model_count(path)}
    for way in ("default", "no_secondary", "plain"):
        row[way] = of_runs(ours[way + "_s"])
    row["gemmi"] = of_runs(run_json([programs["gemmi"], path, runs, reads])["seconds"])
    if programs["rdkit"]:
        row["rdkit"] = of_runs(run_json([programs["rdkit"], path, runs, reads])["default_s"])
    else:
        row["rdkit"] = rdkit_python(path, runs, reads)
    return row


def model_count(path):
    with open(path, "rb") as text:
        return sum(1 for line in text if line.startswith(b"MODEL "))


def ms_text(timing):
    return "%.4g ms (%.4g-%.4g)" % tuple(1000 * seconds for seconds in timing)


def print_table(rows, rdkit_in_python):
    print("ms per read: median (range) of the runs; peer/ours: the peer's time over ours")
    print("%-16s %6s | %-26s %-26s %-26s | %-19s %-19s %-19s" % (
        "file", "atoms", "ours default", "ours no sec. str.", "ours plain",
        "gemmi / plain", "rdkit / default", "rdkit / no sec."))
    several_models = []
    for name, row in rows:
        if row["models"] > 1:
            several_models.append("%s (%d models)" % (name, row["models"]))
        print("%-16s %6d | %-26s %-26s %-26s | %-19s %-19s %-19s" % (
            name, row["atoms"], ms_text(row["default"]), ms_text(row["no_secondary"]),
            ms_text(row["plain"]), ratio_text(row["gemmi"], row["plain"]),
            ratio_text(row["rdkit"], row["default"]),
            ratio_text(row["rdkit"], row["no_secondary"])))
    print("gemmi: C++ read_pdb_file; rdkit: %s" % (
        "through Python (its C++ files were not found), which adds the interpreter's overhead"
        if rdkit_in_python else "C++ PDBFileToMol"))
    if several_models:
        print("not the same work against rdkit: %s. RDKit reads the models as conformers of one "
              "molecule and perceives it once; ours reads and perceives each model as a molecule"
              % ", ".join(several_models))


def time_cold(programs, path, runs):
    """{"ours", "gemmi"} (Timing, peak bytes) of the plain read as the only read of a program,
    each run a program of its own; the peak is the largest of the runs'."""
    commands = {"ours": [programs["ours"], path, 1, 1, "plain"],
                "gemmi": [programs["gemmi"], path, 1, 1, "cold"]}
    figures = {side: [] for side in commands}
    # The sides take turns, so that a change of the machine's load falls on both alike.
    for _ in range(runs):
        for side, command in commands.items():
            figures[side].append(run_json(command))
    keys = {"ours": "plain_s", "gemmi": "seconds"}
    return {side: (of_runs([run[keys[side]][0] for run in runs_of]),
                   max(run["peak_bytes"] for run in runs_of))
            for side, runs_of in figures.items()}


def print_growth(small, large):
    exponent = lambda key: math.log(large[key].median / small[key].median) / math.log(
        large["atoms"] / small["atoms"])
    print("growth exponent of ours from %d to %d atoms: default %.2f, no sec. str. %.2f, "
          "plain %.2f; rdkit %.2f, gemmi %.2f" % (
              small["atoms"], large["atoms"], exponent("default"), exponent("no_secondary"),
              exponent("plain"), exponent("rdkit"), exponent("gemmi")))


def print_cold(small, large):
    """The cold plain reads of the two built files and the peak memory of each side."""
    for row in (small, large):
        ours, gemmi = row["cold"]["ours"][0], row["cold"]["gemmi"][0]
        print("cold plain read of %d atoms: ours %s, gemmi %s, gemmi / plain %s" % (
            row["atoms"], ms_text(ours), ms_text(gemmi), ratio_text(gemmi, ours)))
    counts = (small["atoms"], large["atoms"])
    for side in ("ours", "gemmi"):
        peaks = (small["cold"][side][1], large["cold"][side][1])
        print("peak memory of the plain read, %s: %s" % (side, memory_text(peaks, counts)))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("bench", help="the folder of the qz_bench_pdb* programs")
    parser.add_argument("--folder", default=os.path.join(here, "..", "..", "shared", "data",
                                                         "real", "pdb"))
    parser.add_argument("--files", type=int, default=3, help="largest real files timed")
    parser.add_argument("--runs", type=int, default=RUNS, help="runs of each side, at least 3")
    args = parser.parse_args()
    runs = max(args.runs, RUNS)
    programs = {side: os.path.join(args.bench, "qz_bench_pdb" + suffix)
                for side, suffix in (("ours", ""), ("gemmi", "_gemmi"), ("rdkit", "_rdkit"))}
    if not os.path.exists(programs["rdkit"]):
        programs["rdkit"] = None
    core = pin_to_one_core()
    print("every side pinned to core %d, %d runs each" % (core, runs))
    files = sorted((os.path.join(args.folder, name) for name in os.listdir(args.folder)
                    if name.endswith((".pdb", ".ent"))), key=os.path.getsize, reverse=True)
    files = files[:args.files]
    rows = []
    with tempfile.TemporaryDirectory() as folder:
        built = []
        for size in SIZES:
            path = os.path.join(folder, "built_%d.pdb" % size)
            write_copies(files[0], size, path)
            built.append(path)
        for path in files + built:
            name = os.path.basename(path)
            if path in built:
                name = "built from %s" % os.path.basename(files[0]).split(".")[0]
            rows.append((name, time_file(programs, path, runs)))
            if path in built:
                rows[-1][1]["cold"] = time_cold(programs, path, runs)
    print_table(rows, programs["rdkit"] is None)
    print_growth(rows[-2][1], rows[-1][1])
    print_cold(rows[-2][1], rows[-1][1])
    return 0


if __name__ == "__main__":
    sys.exit(main())
