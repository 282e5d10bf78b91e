#!/usr/bin/python3
"""Times substructure search over one grid of SMARTS patterns and molecules, ours against RDKit and
Open Babel in the same run: all matches, unique matches and the single-match test. Prints pattern-
molecule pairs per second and matches per second for each program and mode, and each peer's time
over ours (above 1: slower than ours).

The grid is the test patterns (tests/data/chem/search/patterns.smarts, element, charge, degree,
ring, bond and recursive primitives) over the first MOLECULES molecules of the SMILES test corpus
(RDKit's canonical SMILES, so that every program starts from the same aromatic text). Patterns
that a program cannot read are left out of its grid only. Open Babel's findall gives unique
matches; it has no all-matches mode.

Usage: /usr/bin/python3 bench/subsearch.py BUILD/bench/qz_bench_subsearch [--molecules 1000]
       [--runs 1]
"""
import argparse
import json
import os
import subprocess
import tempfile
import time

from openbabel import openbabel as ob
from openbabel import pybel
from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")
ob.obErrorLog.StopLogging()

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PATTERNS = os.path.join(ROOT, "tests/data/chem/search/patterns.smarts")
CORPUS = os.path.join(ROOT, "tests/data/chem/smiles/corpus.smi")


def best_of(runs, one_pass):
    best, result = 1e300, 0
    for _ in range(runs):
        start = time.perf_counter()
        result = one_pass()
        best = min(best, time.perf_counter() - start)
    return best, result


def time_rdkit(patterns, smiles, runs):
    queries = [q for q in (Chem.MolFromSmarts(p) for p in patterns) if q is not None]
    mols = [Chem.MolFromSmiles(s) for s in smiles]

    def matches(unique):
        return lambda: sum(len(m.GetSubstructMatches(q, uniquify=unique, maxMatches=1000))
                           for q in queries for m in mols)

    def single():
        return sum(m.HasSubstructMatch(q) for q in queries for m in mols)

    return (len(queries), best_of(runs, matches(False)), best_of(runs, matches(True)),
            best_of(runs, single))


def time_open_babel(patterns, smiles, runs):
    queries = []
    for pattern in patterns:
        query = ob.OBSmartsPattern()
        if query.Init(pattern):
            queries.append(query)
    mols = [pybel.readstring("smi", s).OBMol for s in smiles]

    def unique():
        found = 0
        for query in queries:
            for mol in mols:
                query.Match(mol)
                found += len(query.GetUMapList())
        return found

    def single():
        return sum(query.Match(mol, True) for query in queries for mol in mols)

    return len(queries), None, best_of(runs, unique), best_of(runs, single)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--molecules", type=int, default=1000)
    parser.add_argument("--runs", type=int, default=1)
    args = parser.parse_args()
    patterns = [line.strip() for line in open(PATTERNS) if line.strip()]
    smiles = [line.split()[1] for line in open(CORPUS)][:args.molecules]

    with tempfile.NamedTemporaryFile("w", suffix=".smi") as corpus:
        corpus.write("\n".join(smiles) + "\n")
        corpus.flush()
        result = subprocess.run([args.program, PATTERNS, corpus.name, str(args.runs)],
                                check=True, capture_output=True, text=True)
    ours = json.loads(result.stdout)
    rows = {"ours": (ours["patterns"], (ours["all_s"], ours["all_matches"]),
                     (ours["unique_s"], ours["unique_matches"]),
                     (ours["single_s"], ours["single_hits"]))}
    rows["RDKit"] = time_rdkit(patterns, smiles, args.runs)
    rows["Open Babel"] = time_open_babel(patterns, smiles, args.runs)

    print(f"{len(patterns)} SMARTS x {len(smiles)} molecules, best of {args.runs} run(s)")
    print(f"{'program':<11} {'mode':<7} {'patterns':>8} {'pairs/s':>11} {'matches/s':>11} "
          f"{'matches':>9} {'time/ours':>9}")
    for mode, index in (("all", 1), ("unique", 2), ("single", 3)):
        for name, row in rows.items():
            if row[index] is None:
                continue
            seconds, found = row[index]
            pairs = row[0] * len(smiles)
            ratio = seconds / rows["ours"][index][0]
            print(f"{name:<11} {mode:<7} {row[0]:>8} {pairs / seconds:>11.0f} "
                  f"{found / seconds:>11.0f} {found:>9} {ratio:>9.2f}")


if __name__ == "__main__":
    main()
