#!/usr/bin/python3
"""RDKit's view of the stereo we read from 3D: for every molecule of the stereo fixture our
canonical isomeric SMILES, written by qz_stereo_from3d after our perception from the coordinates,
must have the same RDKit canonical SMILES as the fixture's (RDKit's own AssignStereochemistryFrom3D
on the same coordinates). Prints the agreement and every difference by kind, and fails when the
agreement falls below the floor.

Kinds of difference, per stereo element after mapping our molecule onto RDKit's: a tetrahedral
centre or a double bond that only we specify ("ours only", by element), that only RDKit specifies
("RDKit only"), or that both specify with opposite CIP labels ("opposite"). Whole-molecule kinds come
first: no text (we wrote nothing), not read (RDKit cannot read our text), graph (the molecules
differ without stereo). A molecule whose texts differ without any of these is "other".

Usage: check_rdkit_stereo.py QZ_STEREO_FROM3D FIXTURE [--floor FRACTION] [--show N]
"""
import argparse
import collections
import json
import subprocess
import sys

from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")


def canon(smiles, isomeric=True):
    mol = Chem.MolFromSmiles(smiles)
    return None if mol is None else Chem.MolToSmiles(mol, isomericSmiles=isomeric)


def labelled(smiles):
    mol = Chem.MolFromSmiles(smiles)
    Chem.AssignStereochemistry(mol, cleanIt=True, force=True)
    return mol


def atom_label(atom):
    if atom.GetChiralTag() == Chem.ChiralType.CHI_UNSPECIFIED:
        return None
    return atom.GetProp("_CIPCode") if atom.HasProp("_CIPCode") else "?"


def bond_label(bond):
    stereo = bond.GetStereo()
    return None if stereo == Chem.BondStereo.STEREONONE else str(stereo)


def element_kinds(ours, expected):
    """The per-element differences between our text and RDKit's, as kind names."""
    mine, theirs = labelled(ours), labelled(expected)
    match = mine.GetSubstructMatch(theirs)
    if not match:
        return ["other"]
    kinds = []
    for atom in theirs.GetAtoms():
        other = mine.GetAtomWithIdx(match[atom.GetIdx()])
        a, b = atom_label(other), atom_label(atom)
        if a == b:
            continue
        symbol = atom.GetSymbol()
        if b is None:
            kinds.append("tetrahedral, ours only, on %s" % symbol)
        elif a is None:
            kinds.append("tetrahedral, RDKit only, on %s" % symbol)
        else:
            kinds.append("tetrahedral, opposite")
    for bond in theirs.GetBonds():
        other = mine.GetBondBetweenAtoms(match[bond.GetBeginAtomIdx()], match[bond.GetEndAtomIdx()])
        a, b = bond_label(other), bond_label(bond)
        if a == b:
            continue
        if b is None:
            kinds.append("cis/trans, ours only")
        elif a is None:
            kinds.append("cis/trans, RDKit only")
        else:
            kinds.append("cis/trans, opposite")
    return kinds or ["other"]


def disagreement(ours, expected):
    if not ours:
        return ["no text"]
    if Chem.MolFromSmiles(ours) is None:
        return ["not read"]
    if canon(ours, isomeric=False) != canon(expected, isomeric=False):
        return ["graph"]
    return element_kinds(ours, expected)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="the qz_stereo_from3d executable")
    parser.add_argument("fixture", help="rdkit_stereo.json")
    parser.add_argument("--floor", type=float, default=1.0, help="least agreement that passes")
    parser.add_argument("--show", type=int, default=3, help="examples per kind")
    args = parser.parse_args()
    with open(args.fixture) as stream:
        entries = json.load(stream)["molecules"]
    run = subprocess.run([args.program, args.fixture], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("%s failed: %s" % (args.program, run.stderr))
    outputs = run.stdout.split("\n")[:len(entries)]
    if len(outputs) != len(entries):
        sys.exit("%d outputs for %d fixture molecules" % (len(outputs), len(entries)))
    molecules = collections.defaultdict(list)  # kind: molecules showing it
    failed = 0
    for entry, ours in zip(entries, outputs):
        expected = entry["canonical"]
        if ours and canon(ours) == expected:
            continue
        failed += 1
        for kind in sorted(set(disagreement(ours, expected))):
            molecules[kind].append((entry["smiles"], ours, expected))
    agreement = 1.0 - failed / len(entries)
    print("RDKit agrees with the stereo of %d of %d molecules (%.2f%%); floor %.2f%%" %
          (len(entries) - failed, len(entries), 100.0 * agreement, 100.0 * args.floor))
    for kind, examples in sorted(molecules.items(), key=lambda item: -len(item[1])):
        print("%s: %d molecules" % (kind, len(examples)))
        for given, ours, expected in examples[:args.show]:
            print("  input %s\n   ours %s\n  RDKit %s" % (given, ours, expected))
    warnings = [line for line in run.stderr.splitlines() if line.strip()]
    print("%d warning lines from our perception" % len(warnings))
    for line in warnings[:args.show]:
        print("  " + line)
    return 0 if agreement >= args.floor else 1


if __name__ == "__main__":
    sys.exit(main())
