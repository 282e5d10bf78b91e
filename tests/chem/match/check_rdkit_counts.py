#!/usr/bin/python3
"""Substructure match counts against two peers. For every pattern of PATTERNS and every corpus
molecule (RDKit's canonical SMILES, the second column) whose aromatic atoms RDKit and our reading
agree on, qz_subsearch_counts prints our count of all matches, of unique matches and our single
match; RDKit's len(GetSubstructMatches(q, uniquify=U, maxMatches=LIMIT)) must equal the counts for
U in both modes and HasSubstructMatch the single match. Open Babel's Smarts.findall (unique matches)
is the second peer on the molecules where its aromaticity agrees too.

Differences that stem from a reading of the pattern or of the limit that is not the search's are
classified by KNOWN, counted apart and printed with their reason; every other difference fails the
check, with examples.

Usage: check_rdkit_counts.py QZ_SUBSEARCH_COUNTS PATTERNS CORPUS [--limit N] [--babel-molecules N]
"""
import argparse
import collections
import re
import subprocess
import sys
import tempfile

from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")

RING_COUNT = re.compile(r"R[1-9]")
RING_SIZE = re.compile(r"r[0-9]")


def limit_reached(pattern, ours, limit):
    return ours[0] == limit


# (peer, test on the pattern, our counts and the limit, reason), the first that fits.
KNOWN = [
    ("rdkit", lambda p, ours, limit: RING_COUNT.search(p),
     "our SMARTS reading takes R<n> as the number of ring bonds (like x<n>); RDKit counts SSSR "
     "rings"),
    ("rdkit", limit_reached,
     "at the limit RDKit removes duplicates from the first LIMIT matches it found; we store LIMIT "
     "unique matches"),
    ("babel", lambda p, ours, limit: RING_COUNT.search(p),
     "our SMARTS reading takes R<n> as the number of ring bonds (like x<n>); Open Babel counts "
     "SSSR rings"),
    ("babel", lambda p, ours, limit: RING_SIZE.search(p),
     "Open Babel's r<n> accepts an atom in any SSSR ring of that size; ours, like RDKit's, the "
     "smallest ring through the atom"),
    ("babel", lambda p, ours, limit: p.startswith("("),
     "Open Babel reads no component groups: it ignores the parentheses"),
    ("babel", limit_reached, "Open Babel's findall has no limit"),
]


def known_reason(peer, pattern, ours, limit):
    for known_peer, test, reason in KNOWN:
        if known_peer == peer and test(pattern, ours, limit):
            return reason
    return None


def our_counts(tool, patterns_path, corpus_path, limit, pattern_count):
    """Per molecule: (aromatic count or None, [(all, unique, single) per pattern])."""
    out = subprocess.run([tool, patterns_path, corpus_path, str(limit)], check=True,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         text=True).stdout.splitlines()
    molecules = []
    i = 0
    while i < len(out):
        head = out[i].split()
        i += 1
        if head[1] == "-":
            molecules.append((None, []))
            continue
        rows = [tuple(int(v) for v in out[i + k].split()) for k in range(pattern_count)]
        i += pattern_count
        molecules.append((int(head[1]), rows))
    return molecules


def babel_smarts(pybel, pattern):
    try:
        return pybel.Smarts(pattern)
    except IOError:
        return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tool")
    parser.add_argument("patterns")
    parser.add_argument("corpus")
    parser.add_argument("--limit", type=int, default=1000)
    parser.add_argument("--babel-molecules", type=int, default=400)
    parser.add_argument("--show", type=int, default=3)
    args = parser.parse_args()

    patterns = [line.rstrip("\n") for line in open(args.patterns) if line.strip()]
    smiles = [line.split()[1] for line in open(args.corpus) if len(line.split()) > 1]
    # The tool reads the first field of each line: hand it RDKit's canonical text.
    with tempfile.NamedTemporaryFile("w", suffix=".smi") as corpus:
        corpus.write("\n".join(smiles) + "\n")
        corpus.flush()
        ours = our_counts(args.tool, args.patterns, corpus.name, args.limit, len(patterns))
    queries = [Chem.MolFromSmarts(p) for p in patterns]

    compared = 0
    skipped_aromaticity = 0
    failures = collections.defaultdict(list)
    known_hits = collections.Counter()
    for text, (aromatic, rows) in zip(smiles, ours):
        mol = Chem.MolFromSmiles(text)
        if mol is None or aromatic is None:
            skipped_aromaticity += 1
            continue
        if aromatic != sum(atom.GetIsAromatic() for atom in mol.GetAtoms()):
            skipped_aromaticity += 1
            continue
        for pattern, query, (n_all, n_unique, single) in zip(patterns, queries, rows):
            if query is None:
                continue
            compared += 1
            peer = (len(mol.GetSubstructMatches(query, uniquify=False, maxMatches=args.limit)),
                    len(mol.GetSubstructMatches(query, uniquify=True, maxMatches=args.limit)),
                    int(mol.HasSubstructMatch(query)))
            if peer == (n_all, n_unique, single):
                continue
            reason = known_reason("rdkit", pattern, (n_all, n_unique, single), args.limit)
            if reason:
                known_hits[("rdkit", reason)] += 1
            else:
                failures[("rdkit", pattern)].append((text, (n_all, n_unique, single), peer))

    babel_compared = 0
    try:
        from openbabel import pybel
        pybel.ob.obErrorLog.StopLogging()
    except ImportError:
        pybel = None
    if pybel is not None:
        babel_queries = [babel_smarts(pybel, p) for p in patterns]
        for text, (aromatic, rows) in list(zip(smiles, ours))[:args.babel_molecules]:
            if aromatic is None:
                continue
            mol = pybel.readstring("smi", text)
            if aromatic != sum(atom.OBAtom.IsAromatic() for atom in mol.atoms):
                continue
            for pattern, query, counts in zip(patterns, babel_queries, rows):
                if query is None:
                    continue
                babel_compared += 1
                n_unique = counts[1]
                found = len(query.findall(mol))
                if found == n_unique:
                    continue
                reason = known_reason("babel", pattern, counts, args.limit)
                if reason:
                    known_hits[("babel", reason)] += 1
                else:
                    failures[("babel", pattern)].append((text, n_unique, found))

    print(f"RDKit: {compared} pattern-molecule pairs compared over {len(patterns)} patterns "
          f"({skipped_aromaticity} molecules skipped: unread or aromaticity differs)")
    print(f"Open Babel: {babel_compared} pairs compared")
    for (peer, reason), count in sorted(known_hits.items()):
        print(f"known {peer} difference in {count} pairs: {reason}")
    for (peer, pattern), cases in sorted(failures.items()):
        print(f"{peer} differs on {pattern!r} in {len(cases)} molecules, e.g.:")
        for case in cases[:args.show]:
            print("   ", case)
    bad = sum(len(v) for v in failures.values())
    print(f"{bad} unexplained differences")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
