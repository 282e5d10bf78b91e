#!/usr/bin/python3
"""Our reading of the real CDX files against Open Babel's: each file reads as the molecules Open
Babel gives (their canonical SMILES, part by part, as Open Babel writes them) or differs as the
table of expected outcomes states, with who is right; and no file gives an atom more bonds and
hydrogens than its element takes (neutral C, N, O) unless the table says the drawing states it.

Usage: check_babel_cdx_real.py QZ_CONVERT FOLDER EXPECTED WORK
"""
import os
import subprocess
import sys

from openbabel import openbabel as ob
from openbabel import pybel
from rdkit import Chem, RDLogger

VALENCE = {6: 4, 7: 3, 8: 2}


def canonical_parts(smiles_lines):
    """The sorted canonical SMILES of every part of every molecule, as Open Babel writes them."""
    parts = []
    for smiles in smiles_lines:
        for part in smiles.split("."):
            if part:
                parts.append(pybel.readstring("smi", part).write("can").split("\t")[0].strip())
    return sorted(parts)


def overvalent_atoms(sdf):
    """Neutral C, N and O atoms with more bond orders and hydrogens than their valence, in the SD
    file we wrote (which keeps bonds of order 0, unlike SMILES)."""
    found = []
    for mol in Chem.SDMolSupplier(sdf, sanitize=False, removeHs=False):
        if mol is None:
            found.append("an unreadable molecule")
        else:
            found += overvalent_in(mol)
    return found


def overvalent_in(mol):
    try:
        Chem.Kekulize(mol)
    except Exception:  # an aromatic system RDKit cannot kekulize: orders stay 1.5
        pass
    mol.UpdatePropertyCache(strict=False)
    found = []
    for atom in mol.GetAtoms():
        limit = VALENCE.get(atom.GetAtomicNum())
        if limit is None or atom.GetFormalCharge() != 0:
            continue
        total = sum(bond.GetBondTypeAsDouble() for bond in atom.GetBonds()) + atom.GetTotalNumHs()
        if total > limit + 0.01:
            found.append("%s%d" % (atom.GetSymbol(), atom.GetIdx()))
    return found


def read_expected(path):
    expected = {}
    with open(path) as stream:
        for line in stream:
            if line.startswith("#") or not line.strip():
                continue
            name, outcome, valence, why = line.rstrip("\n").split("\t")
            expected[name] = (outcome, valence, why)
    return expected


def main():
    tool, folder, expected_path, work = sys.argv[1:5]
    if not os.path.isdir(folder):
        if os.environ.get("CI") == "true":
            print("the real CDX folder is missing:", folder)
            return 1
        print("skipped: no real files")
        return 0
    ob.obErrorLog.SetOutputLevel(0)
    RDLogger.DisableLog("rdApp.*")
    os.makedirs(work, exist_ok=True)
    names = sorted(os.listdir(folder))
    outs = {name: os.path.join(work, name + ".smi") for name in names}
    sdfs = {name: os.path.join(work, name + ".sdf") for name in names}
    arguments = []
    for name in names:
        path = os.path.join(folder, name)
        arguments += [path, outs[name], path, sdfs[name]]
    # Failed records are counted below through the expected table, not by the exit status.
    subprocess.run([tool] + arguments, capture_output=True)
    expected = read_expected(expected_path)
    problems = []
    same = 0
    for name in names:
        if name not in expected:
            problems.append("%s: not in the table of expected outcomes" % name)
            continue
        outcome, valence, why = expected[name]
        with open(outs[name]) as stream:
            ours = [line.split()[0] for line in stream if line.split()]
        run = subprocess.run(["obabel", "-icdx", os.path.join(folder, name), "-osmi"],
                             capture_output=True, text=True, errors="replace")
        theirs = [line.split("\t")[0] for line in run.stdout.splitlines() if line.strip()]
        agree = canonical_parts(ours) == canonical_parts(theirs)
        same += agree
        if agree != (outcome == "same"):
            problems.append("%s: %s Open Babel, the table says %s (%s)" %
                            (name, "reads as" if agree else "differs from", outcome, why))
        bad = overvalent_atoms(sdfs[name])
        if bool(bad) != (valence == "drawn"):
            problems.append("%s: over-valent atoms %s, the table says %s" % (name, bad, valence))
    print("%d real CDX files, %d read as Open Babel reads them" % (len(names), same))
    for problem in problems:
        print("  " + problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
