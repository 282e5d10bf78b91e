#!/usr/bin/python3
"""The pattern bits of the type-1, type-2 or type-3 molecule screen against RDKit. Every few corpus molecules (RDKit's
canonical SMILES, the second column) whose aromatic atoms RDKit and our prepared reading agree on
and hold no hydrogen atom are screened by qz_molecule_screens; for every pattern row of the golden list a single-bit
pattern's bit must equal RDKit's HasSubstructMatch, and a counted pattern's bit for threshold t
must be set exactly when RDKit finds at least t unique matches. Every difference fails the check,
with examples.

Usage: check_rdkit_molecule_screen.py QZ_MOLECULE_SCREENS CORPUS [--every N] [--creator mdl|smarts]
"""
import argparse
import collections
import functools
import pathlib
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "python"))

import screen_oracle  # noqa: E402
from rdkit import Chem  # noqa: E402


# The golden list of each creator and the type the screening tool takes for it.
SCREEN_TYPES = {"molecule": "1", "mdl": "2", "smarts": "3"}
RING_SIZE = re.compile(r"(?<![A-Za-z])r([3-9]|[1-9][0-9])")


@functools.lru_cache(maxsize=None)
def peer_pattern(smarts):
    """RDKit's reading of a screen row. The screens widen a ring-size primitive r<n> to "on some
    ring of n atoms", which RDKit (the smallest ring through the atom) writes as a recursive cycle."""
    def cycle(match):
        return "$(*1" + "~*" * (int(match.group(1)) - 1) + "~1)"
    return screen_oracle.pattern(RING_SIZE.sub(cycle, smarts))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tool")
    parser.add_argument("corpus")
    parser.add_argument("--every", type=int, default=9)
    parser.add_argument("--creator", choices=tuple(SCREEN_TYPES), default="molecule")
    args = parser.parse_args()
    smiles = []
    with open(args.corpus) as corpus:
        for number, line in enumerate(line for line in corpus if not line.startswith("#")):
            fields = line.split()
            if len(fields) >= 2 and number % args.every == 0:
                smiles.append(fields[1])
    with tempfile.NamedTemporaryFile("w", suffix=".smi") as listing:
        listing.write("".join(s + "\n" for s in smiles))
        listing.flush()
        command = [args.tool, listing.name, SCREEN_TYPES[args.creator]]
        output = subprocess.run(command, check=True, capture_output=True,
                                text=True).stdout.splitlines()
    if len(output) != len(smiles) + 1:
        sys.exit(f"{len(output)} lines for {len(smiles)} molecules and the permutation")
    permutation = [int(bit) for bit in output[0].split()]
    rows = [row for row in screen_oracle.golden_rows(args.creator) if row["smarts"]]
    compared = skipped = 0
    differences = collections.defaultdict(list)
    for text, line in zip(smiles, output[1:]):
        peer = Chem.MolFromSmiles(text)
        fields = line.split()
        # Our preparation folds every hydrogen atom into its neighbour's count; RDKit keeps the
        # isotopic ones as atoms.
        if (peer is None or line == "-" or any(a.GetAtomicNum() == 1 for a in peer.GetAtoms()) or
                int(fields[0]) != sum(a.GetIsAromatic() for a in peer.GetAtoms())):
            skipped += 1
            continue
        compared += 1
        ours = {int(bit) for bit in fields[1:]}
        for row in rows:
            pattern = peer_pattern(row["smarts"])
            if row["threshold"] is None:
                theirs = peer.HasSubstructMatch(pattern)
            else:
                matches = peer.GetSubstructMatches(pattern, uniquify=True,
                                                   maxMatches=screen_oracle.MATCH_LIMIT)
                theirs = len(matches) >= row["threshold"]
            if (permutation[row["index"]] in ours) != theirs:
                differences[row["name"]].append(f"{text}: RDKit {theirs}")
    print(f"{compared} molecules compared over {len(rows)} pattern bits, {skipped} skipped "
          "(unreadable or other aromaticity)")
    for name, examples in sorted(differences.items()):
        print(f"{name}: {len(examples)} differences, e.g. {examples[:3]}")
    if differences or compared < 0.9 * len(smiles):
        sys.exit(1)


if __name__ == "__main__":
    main()
