#!/usr/bin/python3
"""Writes rdkit_kekule.json: molecules as a reader meets them before Kekule assignment (atoms with
atomic number, formal charge and hydrogen count; bonds with integer type 1-4, or 5 for a bond
written aromatic), whether RDKit can kekulize each, and the total valence RDKit gives every atom in
its Kekule form, so the C++ tests check the toolkit's forms without needing RDKit.

The SMILES are parsed without sanitizing, so the aromatic bonds are exactly those written in
lower case and the hydrogen counts those a reader derives from the text.

Run once with the system Python that has RDKit: /usr/bin/python3 make_rdkit_kekule.py (it writes
beside itself).
"""
import json
import os

from rdkit import Chem, RDLogger

# name, SMILES; the solvable ones first, then those that no Kekule form fits.
MOLECULES = [
    ("benzene", "c1ccccc1"),
    ("toluene", "Cc1ccccc1"),
    ("naphthalene", "c1ccc2ccccc2c1"),
    ("anthracene", "c1ccc2cc3ccccc3cc2c1"),
    ("phenanthrene", "c1ccc2c(c1)ccc1ccccc12"),
    ("pyrene", "c1cc2ccc3cccc4ccc(c1)c2c34"),
    ("coronene", "c1cc2ccc3ccc4ccc5ccc6ccc1c1c2c3c4c5c61"),
    ("triphenylene", "c1ccc2c(c1)c1ccccc1c1ccccc21"),
    ("biphenyl", "c1ccc(cc1)-c1ccccc1"),
    ("azulene", "c1ccc2cccc2cc1"),
    ("cyclooctatetraene written aromatic", "c1ccccccc1"),
    ("pyridine", "c1ccncc1"),
    ("pyrimidine", "c1cncnc1"),
    ("quinoline", "c1ccc2ncccc2c1"),
    ("pyrrole", "c1cc[nH]c1"),
    ("N-methylpyrrole", "Cn1cccc1"),
    ("indole", "c1ccc2[nH]ccc2c1"),
    ("carbazole", "c1ccc2c(c1)[nH]c1ccccc12"),
    ("imidazole", "c1c[nH]cn1"),
    ("benzimidazole", "c1ccc2[nH]cnc2c1"),
    ("purine", "c1ncc2[nH]cnc2n1"),
    ("caffeine", "Cn1cnc2c1c(=O)n(C)c(=O)n2C"),
    ("uracil", "O=c1cc[nH]c(=O)[nH]1"),
    ("2-pyridone", "O=c1cccc[nH]1"),
    ("furan", "c1ccoc1"),
    ("thiophene", "c1ccsc1"),
    ("selenophene", "c1cc[se]c1"),
    ("dibenzofuran", "c1ccc2c(c1)oc1ccccc12"),
    ("thiazole", "c1cscn1"),
    ("oxazole", "c1cocn1"),
    ("pyridine N-oxide as ions", "[O-][n+]1ccccc1"),
    ("pyridinium", "c1cc[nH+]cc1"),
    ("tropylium", "[cH+]1cccccc1"),
    ("cyclopentadienide", "[cH-]1cccc1"),
    ("porphine", "c1cc2cc3ccc(cc4ccc(cc5ccc(cc1n2)[nH]5)n4)[nH]3"),
    ("phenol", "Oc1ccccc1"),
    ("benzoic acid", "OC(=O)c1ccccc1"),
    ("two benzenes", "c1ccccc1.c1ccccc1"),
    ("cyclopentadienyl", "c1cccc1"),
    ("cycloheptatrienyl", "c1cccccc1"),
    ("pyrrole without its hydrogen", "n1cccc1"),
    ("imidazole with both hydrogens on nitrogen", "c1[nH]c[nH]c1"),
    ("benzene beside cyclopentadienyl", "c1ccccc1.c1cccc1"),
    ("naphthalene with a bracket fusion atom", "c1ccc2cccc[c]2c1"),
    ("indole without its hydrogen", "c1ccc2nccc2c1"),
]


def integer_type(bond):
    if bond.GetIsAromatic():
        return 5
    return {Chem.BondType.SINGLE: 1, Chem.BondType.DOUBLE: 2, Chem.BondType.TRIPLE: 3,
            Chem.BondType.QUADRUPLE: 4}[bond.GetBondType()]


def describe(name, smiles):
    mol = Chem.MolFromSmiles(smiles, sanitize=False)
    mol.UpdatePropertyCache(strict=False)
    kekule = Chem.RWMol(mol)
    try:
        Chem.Kekulize(kekule)
        kekule.UpdatePropertyCache(strict=False)
        valences = [atom.GetTotalValence() for atom in kekule.GetAtoms()]
    except Chem.KekulizeException:
        valences = None
    return {
        "name": name,
        "smiles": smiles,
        "atoms": [[atom.GetAtomicNum(), atom.GetFormalCharge(), atom.GetTotalNumHs()]
                  for atom in mol.GetAtoms()],
        "bonds": [[bond.GetBeginAtomIdx(), bond.GetEndAtomIdx(), integer_type(bond)]
                  for bond in mol.GetBonds()],
        "kekulizable": valences is not None,
        "valences": valences or [],
    }


def main():
    RDLogger.DisableLog("rdApp.*")
    entries = [describe(name, smiles) for name, smiles in MOLECULES]
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "rdkit_kekule.json"), "w") as out:
        json.dump({"molecules": entries}, out, separators=(",", ":"))
        out.write("\n")


if __name__ == "__main__":
    main()
