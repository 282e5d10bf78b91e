#!/usr/bin/python3
"""Times substructure search over one grid of SMARTS patterns and molecules, ours against Open
Babel's OBSmartsPattern::Match and RDKit's SubstructMatch, each in C++ (qz_bench_subsearch and,
beside it, qz_bench_subsearch_openbabel and qz_bench_subsearch_rdkit): all matches, unique matches
and the single-match test. Every side runs pinned to the same core, RUNS times, timing each mode
over the whole grid by its thread's CPU time; the tables print the median and range of the runs,
and each peer's time over ours (above 1: we are faster).

A thread of ours keeps what its searches worked out about a molecule (its view, its ring sizes)
while the molecule stays unchanged, and the grid's molecules are few enough to be kept. So ours
runs twice: as a program that searches the same molecules again, and fresh (--fresh), with each
molecule new to each search, as where a file is read and searched once; each peer's time is given
over both.

The grid is the test patterns (tests/data/chem/search/patterns.smarts: element, charge, degree,
ring, bond and recursive primitives) that both peers read, over the first MOLECULES molecules of
the SMILES test corpus (RDKit's canonical SMILES, so that every program starts from the same
aromatic text). So every side searches the same pairs, with no match limit; the match counts are
printed beside, where the programs' aromaticity and ring models may differ a little. Each side's
molecules are perceived before the clock starts.

Usage: /usr/bin/python3 bench/subsearch.py BUILD/bench/qz_bench_subsearch [--molecules 1000]
       [--runs 3]
"""
import argparse
import json
import os
import subprocess
import tempfile

from openbabel import openbabel as ob
from rdkit import Chem, RDLogger

from qzbenchtiming import RUNS, of_runs, pin_to_one_core, ratio_text

RDLogger.DisableLog("rdApp.*")
ob.obErrorLog.StopLogging()

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PATTERNS = os.path.join(ROOT, "tests/data/chem/search/patterns.smarts")
CORPUS = os.path.join(ROOT, "tests/data/chem/smiles/corpus.smi")

# (program file beside ours, name in the tables)
PEERS = (("qz_bench_subsearch_openbabel", "Open Babel"), ("qz_bench_subsearch_rdkit", "RDKit"))
MODES = (("all", "all_s", "all_matches"), ("unique", "unique_s", "unique_matches"),
         ("single", "single_s", "single_hits"))


def both_peers_read(pattern):
    return Chem.MolFromSmarts(pattern) is not None and ob.OBSmartsPattern().Init(pattern)


def run(program, patterns, smiles, runs, options=()):
    result = subprocess.run([program, *options, patterns, smiles, str(runs)], check=True,
                            capture_output=True, text=True)
    return json.loads(result.stdout)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--molecules", type=int, default=1000)
    parser.add_argument("--runs", type=int, default=RUNS)
    args = parser.parse_args()
    core = pin_to_one_core()
    patterns = [line.strip() for line in open(PATTERNS) if line.strip()]
    grid_patterns = [p for p in patterns if both_peers_read(p)]
    smiles = [line.split()[1] for line in open(CORPUS)][:args.molecules]
    smiles = [s for s in smiles if Chem.MolFromSmiles(s) is not None]

    sides = {}
    with tempfile.NamedTemporaryFile("w", suffix=".smarts") as pattern_file, \
            tempfile.NamedTemporaryFile("w", suffix=".smi") as corpus:
        pattern_file.write("\n".join(grid_patterns) + "\n")
        pattern_file.flush()
        corpus.write("\n".join(smiles) + "\n")
        corpus.flush()
        sides["ours"] = run(args.program, pattern_file.name, corpus.name, args.runs)
        sides["ours fresh"] = run(args.program, pattern_file.name, corpus.name, args.runs,
                                  ["--fresh"])
        missing = []
        for program, name in PEERS:
            path = os.path.join(os.path.dirname(args.program), program)
            if os.path.exists(path):
                sides[name] = run(path, pattern_file.name, corpus.name, args.runs)
            else:
                missing.append(f"{name} ({program} not built: its C++ library is not installed)")

    print(f"{len(grid_patterns)} SMARTS (of {len(patterns)}, those both peers read) x "
          f"{len(smiles)} molecules; pinned to core {core}, median (range) of {args.runs} runs, "
          f"thread CPU time")
    for note in missing:
        print("left out: " + note)
    print(f"{'program':<11} {'mode':<7} {'patterns':>8} {'pairs/s':>11} {'matches':>9} "
          f"{'seconds':>28} {'peer/ours':>20} {'peer/ours fresh':>20}")
    for mode, seconds_key, count_key in MODES:
        ours = of_runs(sides["ours"][seconds_key])
        fresh = of_runs(sides["ours fresh"][seconds_key])
        for name, side in sides.items():
            timing = of_runs(side[seconds_key])
            pairs = side["patterns"] * side["molecules"]
            ratios = ("", "") if name.startswith("ours") else (ratio_text(timing, ours),
                                                               ratio_text(timing, fresh))
            print(f"{name:<11} {mode:<7} {side['patterns']:>8} {pairs / timing.median:>11.0f} "
                  f"{side[count_key]:>9} {str(timing):>28} {ratios[0]:>20} {ratios[1]:>20}")


if __name__ == "__main__":
    main()
