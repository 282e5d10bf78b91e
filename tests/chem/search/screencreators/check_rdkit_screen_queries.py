#!/usr/bin/python3
"""The generalised SMARTS queries of the screen soundness tests against RDKit. qz_screen_queries
writes each query with our matcher's answers for the molecule its fragment came from and for a few
other corpus molecules; our matcher must match every source (the queries are built to match it),
RDKit must read every query, match the source of nearly every one and give our answer on nearly
every pair. The floors sit just under the agreement measured (all sources, 8,153 of 8,154 pairs):
the differences stem from the two readings of a molecule (RDKit keeps an isotopic hydrogen as an
atom, the screens' target preparation folds it into its neighbour), listed with examples.

Usage: check_rdkit_screen_queries.py QZ_SCREEN_QUERIES CORPUS [--source-floor F] [--pair-floor F]
"""
import argparse
import subprocess
import sys

from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("corpus")
    parser.add_argument("--source-floor", type=float, default=0.995)
    parser.add_argument("--pair-floor", type=float, default=0.998)
    args = parser.parse_args()

    smiles = [line.split()[0] if line.strip() else "" for line in open(args.corpus)]
    output = subprocess.run([args.program, args.corpus], check=True, capture_output=True,
                            text=True).stdout
    molecules = {}
    failures = []
    queries = sources = source_hits = pairs = agreed = 0
    differences = []
    for row in output.splitlines():
        smarts, source, answers = row.split("\t")
        queries += 1
        if answers == "unreadable":
            failures.append(f"we cannot read our own query {smarts}")
            continue
        pattern = Chem.MolFromSmarts(smarts)
        if pattern is None:
            failures.append(f"RDKit cannot read {smarts}")
            continue
        for position, answer in enumerate(answers.split()):
            line, ours = answer.split(":")
            line = int(line)
            if line not in molecules:
                molecules[line] = Chem.MolFromSmiles(smiles[line])
            mol = molecules[line]
            if mol is None:
                continue
            theirs = mol.HasSubstructMatch(pattern)
            if position == 0 and line == int(source):
                sources += 1
                source_hits += theirs
            pairs += 1
            agreed += theirs == (ours == "1")
            if position == 0 and line == int(source) and ours != "1":
                failures.append(f"our matcher misses the source of {smarts}: {smiles[line]}")
            if theirs != (ours == "1") and len(differences) < 8:
                differences.append(f"  {smarts} / {smiles[line]}: ours {ours}, RDKit {int(theirs)}")
    source_share = source_hits / max(sources, 1)
    pair_share = agreed / max(pairs, 1)
    print(f"{queries} queries; RDKit matches the source of {source_hits} of {sources} "
          f"({source_share:.4f}); agrees with us on {agreed} of {pairs} pairs ({pair_share:.4f})")
    if differences:
        print("differences, the first:\n" + "\n".join(differences))
    if queries < 500:
        failures.append(f"only {queries} queries")
    if source_share < args.source_floor:
        failures.append(f"sources matched {source_share:.4f} < {args.source_floor}")
    if pair_share < args.pair_floor:
        failures.append(f"pairs agreed {pair_share:.4f} < {args.pair_floor}")
    for failure in failures[:20]:
        print("FAIL: " + failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
