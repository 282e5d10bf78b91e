#!/usr/bin/python3
"""Writes rdkit_torsions.json: embedded molecules (atomic numbers, bonds, 3D coordinates) with
torsions that RDKit reads with GetDihedralRad and sets with SetDihedralRad, and the coordinates
after each setting, so that the C++ conformer torsion tests have an independent oracle without
needing RDKit. Torsions about ring bonds are listed with "ring": true and no result (RDKit refuses
them as the conformers do).

Run once with the system Python that has RDKit: /usr/bin/python3 make_rdkit_torsions.py (it
writes beside itself).
"""
import json
import math
import os

from rdkit import Chem
from rdkit.Chem import AllChem, rdMolTransforms

# name, SMILES, torsions as (a, b, c, d, target in degrees); atom indices of the SMILES with
# explicit hydrogens appended after the heavy atoms.
MOLECULES = [
    ("butane", "CCCC", [(0, 1, 2, 3, 60.0), (0, 1, 2, 3, -179.0), (4, 0, 1, 2, 10.0)]),
    ("branched acid", "CC(C)CC(=O)O", [(0, 1, 3, 4, -75.0), (1, 3, 4, 6, 180.0),
                                       (3, 4, 6, 16, 5.0)]),
    ("phenethylamine", "c1ccccc1CCN", [(4, 5, 6, 7, 100.0), (5, 6, 7, 8, -60.0)]),
    ("cyclohexane ring bond", "C1CCCCC1CC", [(5, 0, 1, 2, 30.0)]),
    ("ethanol", "CCO", [(0, 1, 2, 8, 123.0)]),
]


def describe(name, smiles, torsions):
    mol = Chem.AddHs(Chem.MolFromSmiles(smiles))
    Chem.Kekulize(mol, clearAromaticFlags=True)
    params = AllChem.ETKDGv3()
    params.randomSeed = 7
    if AllChem.EmbedMolecule(mol, params) != 0:
        raise RuntimeError("embedding failed for " + name)
    conf = mol.GetConformer()
    coords = [list(conf.GetAtomPosition(i)) for i in range(mol.GetNumAtoms())]
    rows = []
    for a, b, c, d, target in torsions:
        ring = mol.GetBondBetweenAtoms(b, c).IsInRing()
        row = {"atoms": [a, b, c, d], "target": math.radians(target), "ring": ring,
               "before": rdMolTransforms.GetDihedralRad(conf, a, b, c, d)}
        if not ring:
            work = Chem.Conformer(conf)
            rdMolTransforms.SetDihedralRad(work, a, b, c, d, math.radians(target))
            row["after"] = [list(work.GetAtomPosition(i)) for i in range(mol.GetNumAtoms())]
            row["reached"] = rdMolTransforms.GetDihedralRad(work, a, b, c, d)
        rows.append(row)
    return {
        "name": name,
        "smiles": smiles,
        "atoms": [atom.GetAtomicNum() for atom in mol.GetAtoms()],
        "bonds": [[bond.GetBeginAtomIdx(), bond.GetEndAtomIdx(), int(bond.GetBondTypeAsDouble())]
                  for bond in mol.GetBonds()],
        "coords": coords,
        "torsions": rows,
    }


def main():
    document = {"version": "1", "molecules": [describe(*entry) for entry in MOLECULES]}
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "rdkit_torsions.json")
    with open(path, "w", encoding="utf-8") as out:
        json.dump(document, out, separators=(",", ":"))
        out.write("\n")


if __name__ == "__main__":
    main()
