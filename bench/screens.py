#!/usr/bin/python3
"""Times the Molecule (type 1), the MDL (type 2) and the SMARTS (type 3) screens against RDKit's
PatternFingerprint in the same run: first over the SMILES test corpus (molecules/s and RDKit's
rate over ours), then, for each type, one by one over pathological inputs, each with a bound on
our time: C60, cycloalkanes of 20, 25 and 30 atoms, a
protein of 4809 heavy atoms (ubiquitin repeated, built by RDKit), an aromatic carbon sheet (a
honeycomb patch of 620 atoms), a square carbon grid and a long polymer (polystyrene). Exits with
1 when an input exceeds its bound.

Both programs start from the same RDKit canonical SMILES; ours prepares a copy of each molecule
(hydrogens, rings, aromaticity, stereo) and sets its bits, RDKit fingerprints the sanitized
molecule it parsed beforehand. Both run pinned to the same core; the corpus table prints the
median and range of RUNS runs and RDKit's time over ours with its range (above 1: we are faster).
RDKit is timed through Python: one call per molecule, about a microsecond against the hundreds
that a fingerprint takes, so under 1% of its time.

Last, the screen-out rate of each type (qz_bench_screen_out, beside qz_bench_screens): the
generalised SMARTS queries of the soundness tests, from fragments of every ninth corpus molecule,
each against every corpus molecule; the share of pairs a query's screen rules out, the share of
the non-matching pairs (those a perfect screen would rule out) and how many of the ruled-out
pairs the full search confirms do not match, which must be all (exits with 1 otherwise).

Usage: /usr/bin/python3 bench/screens.py BUILD/bench/qz_bench_screens [--molecules N] [--runs 3]
       [--screen-out BUILD/bench/qz_bench_screen_out]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

from rdkit import Chem, RDLogger

from qzbenchtiming import RUNS, measure, of_runs, pin_to_one_core, ratio_text

RDLogger.DisableLog("rdApp.*")

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "tests/data/chem/smiles/corpus.smi")

UBIQUITIN = "MQIFVKTLTGKTITLEVEPSDTIENVKAKIQDKEGIPPDQQRLIFAGKQLEDGRTLSDYNIQKESTLHLVLRLRGG"
C60 = ("C12=C3C4=C5C6=C1C7=C8C9=C1C%10=C%11C(=C29)C3=C2C3=C4C4=C5C5=C9C6=C7C6=C7C8=C1C1=C8C%10="
       "C%10C%11=C2C2=C3C3=C4C4=C5C5=C%11C%12=C(C6=C95)C7=C1C1=C%12C5=C%11C4=C3C3=C5C(=C81)C%10="
       "C23")


def carbon_sheet(rows, cols, aromatic):
    """A brick-wall drawing of a honeycomb (aromatic) or a square grid of carbons."""
    mol = Chem.RWMol()
    ids = {}
    for r in range(rows):
        for c in range(cols):
            atom = Chem.Atom(6)
            atom.SetIsAromatic(aromatic)
            ids[r, c] = mol.AddAtom(atom)
    order = Chem.BondType.AROMATIC if aromatic else Chem.BondType.SINGLE
    for r in range(rows):
        for c in range(cols):
            if c + 1 < cols:
                mol.AddBond(ids[r, c], ids[r, c + 1], order)
            if r + 1 < rows and (not aromatic or (r + c) % 2 == 0):
                mol.AddBond(ids[r, c], ids[r + 1, c], order)
    sheet = mol.GetMol()
    Chem.SanitizeMol(sheet)
    # RDKit cannot kekulize its own aromatic SMILES of a large sheet again; the Kekule form reads.
    Chem.Kekulize(sheet, clearAromaticFlags=True)
    return Chem.MolToSmiles(sheet, kekuleSmiles=True)


# (name, SMILES, bound on our seconds: about ten times what a quiet machine takes). A square grid
# of more than 20 x 20 carbons needs ring-closure numbers past 99, which RDKit writes as %(100).
def pathological():
    return [
        ("C60", Chem.MolToSmiles(Chem.MolFromSmiles(C60)), 0.5),
        ("cycloicosane", "C1" + "C" * 19 + "1", 0.1),
        ("cyclopentacosane", "C1" + "C" * 24 + "1", 0.1),
        ("cyclotriacontane", "C1" + "C" * 29 + "1", 0.1),
        ("protein (ubiquitin x 8)", Chem.MolToSmiles(Chem.MolFromSequence(UBIQUITIN * 8)), 5.0),
        ("carbon sheet 20x31 (honeycomb)", carbon_sheet(20, 31, True), 10.0),
        ("carbon grid 20x20 (square)", carbon_sheet(20, 20, False), 5.0),
        ("polystyrene 500", "C" + "C(c1ccccc1)C" * 499 + "C(c1ccccc1)", 5.0),
    ]


def best_of(runs, one_pass):
    best = 1e300
    for _ in range(runs):
        start = time.perf_counter()
        one_pass()
        best = min(best, time.perf_counter() - start)
    return best


# Screen type -> the name the tables print.
SCREEN_TYPES = {1: "Molecule screen", 2: "MDL screen", 3: "SMARTS screen"}


def run_ours(program, screen_type, smiles, runs, each):
    with tempfile.NamedTemporaryFile("w", suffix=".smi") as file:
        file.write("\n".join(smiles) + "\n")
        file.flush()
        command = [program, "--type", str(screen_type)] if screen_type != 1 else [program]
        command += (["--each"] if each else []) + [file.name, str(runs)]
        result = subprocess.run(command, check=True, capture_output=True, text=True)
    return [json.loads(line) for line in result.stdout.splitlines() if line.strip()]


def print_screen_out(program):
    """Prints the screen-out rate of each type; returns the types that ruled out a matching pair."""
    result = subprocess.run([program, CORPUS], check=True, capture_output=True, text=True)
    rows = [json.loads(line) for line in result.stdout.splitlines() if line.strip()]
    first = rows[0]
    print()
    print(f"screen-out rate: {first['queries']} generalised SMARTS queries x "
          f"{first['pairs'] // first['queries']} corpus molecules = {first['pairs']} pairs, "
          f"{first['non_matching']} of which do not match")
    print(f"{'program':<26} {'accepted':>9} {'ruled out':>10} {'of pairs':>9} "
          f"{'of non-matching':>16} {'confirmed':>10} {'queries/s':>10}")
    unsound = []
    for row in rows:
        title = SCREEN_TYPES[row["type"]]
        if row["confirmed"] != row["ruled_out"]:
            unsound.append(title)
        confirmed = "all" if row["confirmed"] == row["ruled_out"] else str(row["confirmed"])
        print(f"{'ours (' + title + ')':<26} {row['accepted']:>9} {row['ruled_out']:>10} "
              f"{row['ruled_out'] / row['pairs']:>9.4f} "
              f"{row['ruled_out'] / max(row['non_matching'], 1):>16.4f} {confirmed:>10} "
              f"{row['queries'] / row['query_seconds']:>10.0f}")
    if result.stderr:
        print(result.stderr, end="")
    return unsound


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--molecules", type=int, default=3000)
    parser.add_argument("--runs", type=int, default=RUNS)
    parser.add_argument("--screen-out", help="qz_bench_screen_out (default: beside PROGRAM)")
    args = parser.parse_args()
    screen_out = args.screen_out or os.path.join(os.path.dirname(args.program),
                                                 "qz_bench_screen_out")

    core = pin_to_one_core()
    smiles = [line.split()[1] for line in open(CORPUS) if line.strip()][:args.molecules]
    mols = [Chem.MolFromSmiles(s) for s in smiles]
    rdkit = measure(lambda: [Chem.PatternFingerprint(m) for m in mols], args.runs)
    print(f"corpus: {len(smiles)} molecules, pinned to core {core}, median (range) of "
          f"{args.runs} runs")
    print(f"{'program':<26} {'molecules/s':>12} {'seconds':>28} {'RDKit/ours':>20}")
    for screen_type, title in SCREEN_TYPES.items():
        row = run_ours(args.program, screen_type, smiles, args.runs, False)[0]
        ours = of_runs(row["runs"])
        print(f"{'ours (' + title + ')':<26} {row['molecules'] / ours.median:>12.0f} "
              f"{str(ours):>28} {ratio_text(rdkit, ours):>20}")
    print(f"{'RDKit PatternFingerprint':<26} {len(mols) / rdkit.median:>12.0f} {str(rdkit):>28}")

    inputs = pathological()
    peers = [Chem.MolFromSmiles(text) for _, text, _ in inputs]
    rdkit_times = [best_of(args.runs, lambda: Chem.PatternFingerprint(peer)) for peer in peers]
    exceeded = []
    for screen_type, title in SCREEN_TYPES.items():
        timed = run_ours(args.program, screen_type, [s for _, s, _ in inputs], args.runs, True)
        print()
        print(f"pathological inputs, {title}, best of {args.runs} run(s)")
        print(f"{'input':<32} {'atoms':>6} {'ours s':>9} {'bound s':>8} {'RDKit s':>9} "
              f"{'RDKit/ours':>10}")
        for (name, _, bound), row, rdkit_one in zip(inputs, timed, rdkit_times):
            flag = "" if row["seconds"] <= bound else "  EXCEEDED"
            if flag:
                exceeded.append(f"{name} ({title})")
            print(f"{name:<32} {row['atoms']:>6} {row['seconds']:>9.4f} {bound:>8.1f} "
                  f"{rdkit_one:>9.4f} {rdkit_one / row['seconds']:>10.2f}{flag}")
    unsound = print_screen_out(screen_out)
    if exceeded:
        print("over the bound: " + ", ".join(exceeded))
    if unsound:
        print("ruled out pairs that match: " + ", ".join(unsound))
    if exceeded or unsound:
        sys.exit(1)


if __name__ == "__main__":
    main()
