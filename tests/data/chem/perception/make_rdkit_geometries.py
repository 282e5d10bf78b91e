#!/usr/bin/python3
"""Writes rdkit_geometries.json: 3D coordinates of small molecules embedded by RDKit (fixed seed)
and relaxed with MMFF, as a structure file without bond orders would give them: elements,
coordinates in angstroms and the bonded atom pairs, with hydrogens kept or dropped per molecule.
The bond-order perception tests read them so that ring flatness and C-O lengths are realistic.

Run once with the system Python that has RDKit: /usr/bin/python3 make_rdkit_geometries.py (it
writes beside itself).
"""
import json
import os

from rdkit import Chem
from rdkit.Chem import AllChem

# name, SMILES, which hydrogens the file keeps: "none" or "polar" (those on N and O).
MOLECULES = [
    ("benzene", "c1ccccc1", "none"),
    ("pyridine", "c1ccncc1", "none"),
    ("pyrrole", "c1cc[nH]c1", "none"),
    ("furan", "c1ccoc1", "none"),
    ("4-pyridone", "O=c1cc[nH]cc1", "polar"),
    ("p-benzoquinone", "O=C1C=CC(=O)C=C1", "none"),
    ("hydroquinone", "Oc1ccc(O)cc1", "none"),
    ("imidazol-2-one", "O=c1[nH]cc[nH]1", "none"),
    ("propionitrile", "CCC#N", "none"),
]


def describe(name, smiles, hydrogens):
    mol = Chem.AddHs(Chem.MolFromSmiles(smiles))
    AllChem.EmbedMolecule(mol, randomSeed=0xC0FFEE)
    AllChem.MMFFOptimizeMolecule(mol)
    keep = [atom.GetIdx() for atom in mol.GetAtoms()
            if atom.GetAtomicNum() != 1 or (hydrogens == "polar" and
                                            atom.GetNeighbors()[0].GetAtomicNum() in (7, 8))]
    new_index = {old: new for new, old in enumerate(keep)}
    position = mol.GetConformer().GetPositions()
    return {
        "name": name,
        "smiles": smiles,
        "atoms": [mol.GetAtomWithIdx(i).GetAtomicNum() for i in keep],
        "coords": [[round(float(v), 4) for v in position[i]] for i in keep],
        "bonds": [[new_index[b.GetBeginAtomIdx()], new_index[b.GetEndAtomIdx()]]
                  for b in mol.GetBonds()
                  if b.GetBeginAtomIdx() in new_index and b.GetEndAtomIdx() in new_index],
    }


def main():
    entries = [describe(*row) for row in MOLECULES]
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "rdkit_geometries.json"), "w") as out:
        json.dump({"molecules": entries}, out, separators=(",", ":"))
        out.write("\n")


if __name__ == "__main__":
    main()
