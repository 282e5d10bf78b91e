#!/usr/bin/python3
"""RDKit's view of our canonical isomeric SMILES: for every corpus line (input SMILES, tab, RDKit's
CanonSmiles of it) our text, written by qz_smiles_canonical, must have the same CanonSmiles, stereo
included. Prints the agreement and each class of disagreement with a few examples, and fails when
the agreement falls below the floor.

Classes, the first that fits: no text (our parse or writer gave nothing), not read (RDKit cannot
read our text), graph (the molecules differ without stereo and isotopes), then the molecules
differ only in: isotopes, tetrahedral stereo, cis/trans stereo, stereo of both kinds; else isotopes
and stereo.

Usage: check_rdkit_equivalence.py QZ_SMILES_CANONICAL CORPUS [--floor FRACTION] [--show N]
"""
import argparse
import collections
import subprocess
import sys

from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")


def canon(smiles, isomeric=True):
    mol = Chem.MolFromSmiles(smiles)
    return None if mol is None else Chem.MolToSmiles(mol, isomericSmiles=isomeric)


def stripped(smiles, isotopes=False, tetrahedral=False, cis_trans=False):
    """RDKit's canonical text of smiles without the named features."""
    mol = Chem.MolFromSmiles(smiles)
    for atom in mol.GetAtoms():
        if isotopes:
            atom.SetIsotope(0)
        if tetrahedral:
            atom.SetChiralTag(Chem.ChiralType.CHI_UNSPECIFIED)
    for bond in mol.GetBonds():
        if cis_trans:
            bond.SetStereo(Chem.BondStereo.STEREONONE)
            bond.SetBondDir(Chem.BondDir.NONE)
    return Chem.MolToSmiles(mol)


def disagreement(ours, expected):
    """The class of a disagreement between our text and RDKit's canonical text of the input."""
    if not ours:
        return "no text"
    if Chem.MolFromSmiles(ours) is None:
        return "not read"
    if canon(ours, isomeric=False) != canon(expected, isomeric=False):
        return "graph"
    for name, feature in (("isotopes", "isotopes"), ("tetrahedral", "tetrahedral"),
                          ("cis/trans", "cis_trans")):
        if stripped(ours, **{feature: True}) == stripped(expected, **{feature: True}):
            return name
    if stripped(ours, tetrahedral=True, cis_trans=True) == stripped(expected, tetrahedral=True,
                                                                    cis_trans=True):
        return "stereo"
    return "isotopes and stereo"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="the qz_smiles_canonical executable")
    parser.add_argument("corpus", help="corpus.smi")
    parser.add_argument("--floor", type=float, default=1.0, help="least agreement that passes")
    parser.add_argument("--show", type=int, default=5, help="examples per class")
    args = parser.parse_args()
    with open(args.corpus) as stream:
        entries = [line.rstrip("\n").split("\t") for line in stream if line.strip()]
    run = subprocess.run([args.program, args.corpus], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("%s failed: %s" % (args.program, run.stderr))
    outputs = run.stdout.split("\n")[:len(entries)]
    if len(outputs) != len(entries):
        sys.exit("%d outputs for %d corpus lines" % (len(outputs), len(entries)))
    classes = collections.defaultdict(list)
    for (given, expected), ours in zip(entries, outputs):
        if not ours or canon(ours) != expected:
            classes[disagreement(ours, expected)].append((given, ours, expected))
    failed = sum(len(examples) for examples in classes.values())
    agreement = 1.0 - failed / len(entries)
    print("RDKit agrees with %d of %d canonical SMILES (%.2f%%); floor %.2f%%" %
          (len(entries) - failed, len(entries), 100.0 * agreement, 100.0 * args.floor))
    for name, examples in sorted(classes.items(), key=lambda item: -len(item[1])):
        print("%s: %d" % (name, len(examples)))
        for given, ours, expected in examples[:args.show]:
            print("  input %s\n   ours %s\n  RDKit %s" % (given, ours, expected))
    warnings = [line for line in run.stderr.splitlines() if line.strip()]
    print("%d warning lines from the writer" % len(warnings))
    for line in warnings[:args.show]:
        print("  " + line)
    return 0 if agreement >= args.floor else 1


if __name__ == "__main__":
    sys.exit(main())
