#!/usr/bin/python3
"""Molecule-side screen counts against RDKit. For every corpus molecule (RDKit's canonical SMILES,
the second column) whose aromatic atoms RDKit and our reading agree on, qz_screen_counts prints our
counts as NAME=VALUE fields; the same features computed here on RDKit's molecule must be equal.
Every difference fails the check, with examples.

Usage: check_rdkit_screen_counts.py QZ_SCREEN_COUNTS CORPUS
"""
import argparse
import collections
import subprocess
import sys
import tempfile

from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")


def within(mol, centre, n):
    """Indices of the atoms within n bonds of the centre, the centre left out."""
    reached = {centre}
    frontier = [centre]
    for _ in range(n):
        frontier = [nb.GetIdx() for i in frontier for nb in mol.GetAtomWithIdx(i).GetNeighbors()
                    if nb.GetIdx() not in reached]
        reached.update(frontier)
    return reached - {centre}


def largest_fragment(mol, atom_ok, bond_ok):
    seen = set()
    largest = 0
    for atom in mol.GetAtoms():
        if atom.GetIdx() in seen or not atom_ok(atom):
            continue
        stack = [atom]
        seen.add(atom.GetIdx())
        size = 0
        while stack:
            current = stack.pop()
            size += 1
            for bond in current.GetBonds():
                other = bond.GetOtherAtom(current)
                if other.GetIdx() not in seen and atom_ok(other) and bond_ok(bond):
                    seen.add(other.GetIdx())
                    stack.append(other)
        largest = max(largest, size)
    return largest


def ends_match(bond, a, b):
    ends = (bond.GetBeginAtom().GetAtomicNum(), bond.GetEndAtom().GetAtomicNum())
    if a == 0 and b == 0:
        return True
    if a == 0 or b == 0:
        return (a or b) in ends
    return ends in ((a, b), (b, a))


def features(mol):
    atoms = list(mol.GetAtoms())
    counts = {"A": sum(a.GetIsAromatic() for a in atoms)}
    for e in (6, 7, 8, 16, 17):
        of = [a for a in atoms if a.GetAtomicNum() == e]
        counts[f"element{e}"] = len(of)
        counts[f"aromatic{e}"] = sum(a.GetIsAromatic() for a in of)
        counts[f"ring{e}"] = sum(a.IsInRing() for a in of)
        for h in range(4):
            counts[f"hcount{e}_{h}"] = sum(a.GetTotalNumHs(includeNeighbors=True) == h for a in of)
        for c in range(1, 5):
            counts[f"connections{e}_{c}"] = sum(a.GetTotalDegree() == c for a in of)
            counts[f"degree{e}_{c}"] = sum(a.GetDegree() == c for a in of)
        for q in (-1, 1):
            counts[f"charge{e}_{q}"] = sum(a.GetFormalCharge() == q for a in of)
    bonds = list(mol.GetBonds())
    counts["triple"] = sum(b.GetBondType() == Chem.BondType.TRIPLE for b in bonds)
    counts["halides"] = sum(a.GetAtomicNum() in (9, 17, 35, 53) for a in atoms)
    counts["charged"] = sum(a.GetFormalCharge() != 0 for a in atoms)
    counts["chain"] = sum(not b.IsInRing() for b in bonds)
    counts["chainCN"] = sum(not b.IsInRing() and ends_match(b, 6, 7) for b in bonds)
    counts["adjacentNO"] = sum(b.GetBeginAtom().GetAtomicNum() in (7, 8) and
                               b.GetEndAtom().GetAtomicNum() in (7, 8) for b in bonds)
    counts["ringsystem"] = largest_fragment(mol, lambda a: a.IsInRing(), lambda b: b.IsInRing())
    counts["carbonfragment"] = largest_fragment(mol, lambda a: a.GetAtomicNum() == 6,
                                                lambda b: True)
    counts["ringcarbonfragment"] = largest_fragment(
        mol, lambda a: a.GetAtomicNum() == 6 and a.IsInRing(), lambda b: b.IsInRing())
    for n in (1, 2):
        near = [within(mol, a.GetIdx(), n) for a in atoms]
        for k in (1, 2, 3):
            counts[f"nearnoncarbon{k}_{n}"] = sum(
                sum(mol.GetAtomWithIdx(i).GetAtomicNum() != 6 for i in s) >= k for s in near)
        counts[f"nearring7_{n}"] = sum(
            a.GetAtomicNum() == 7 and sum(mol.GetAtomWithIdx(i).IsInRing() for i in s) >= 1
            for a, s in zip(atoms, near))
    counts["histogram"] = len({len(within(mol, a.GetIdx(), 2)) for a in atoms})
    return counts


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tool")
    parser.add_argument("corpus")
    args = parser.parse_args()
    smiles = []
    with open(args.corpus) as corpus:
        for line in corpus:
            fields = line.split()
            if len(fields) >= 2 and not line.startswith("#"):
                smiles.append(fields[1])
    with tempfile.NamedTemporaryFile("w", suffix=".smi") as listing:
        listing.write("".join(s + "\n" for s in smiles))
        listing.flush()
        output = subprocess.run([args.tool, listing.name], check=True, capture_output=True,
                                text=True).stdout.splitlines()
    if len(output) != len(smiles):
        sys.exit(f"{len(output)} lines for {len(smiles)} molecules")
    compared = skipped = 0
    differences = collections.defaultdict(list)
    for text, line in zip(smiles, output):
        peer = Chem.MolFromSmiles(text)
        if peer is None or line == "-":
            skipped += 1
            continue
        ours = dict(field.split("=") for field in line.split())
        theirs = features(peer)
        if int(ours["A"]) != theirs["A"]:
            skipped += 1
            continue
        compared += 1
        for name, value in theirs.items():
            if int(ours[name]) != value:
                differences[name].append(f"{text}: ours {ours[name]}, RDKit {value}")
    print(f"{compared} molecules compared, {skipped} skipped (unreadable or other aromaticity)")
    for name, examples in sorted(differences.items()):
        print(f"{name}: {len(examples)} differences, e.g. {examples[:3]}")
    if differences or compared < 0.9 * len(smiles):
        sys.exit(1)


if __name__ == "__main__":
    main()
