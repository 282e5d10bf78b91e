#!/usr/bin/python3
"""Writes varied.smi: 3000 molecules for the molecule-stream tests, each line a SMILES, a TAB and a
title.

The molecules are the first ones of RDKit's NCI sample (first_5K.smi) that RDKit parses: rings,
charges, isotopes, stereo and salts of real screening compounds. Every fifth line is written by
RDKit in a seeded random atom order, every seventh is kekulized, and two of every three molecules
with unassigned stereocentres or stereogenic double bonds get one of their stereoisomers chosen at
random, so the reader meets written and aromatic bonds, ring closures out of order and '@',
'/' and '\\'.

Usage: /usr/bin/python3 tests/data/chem/formats/make_varied_smiles.py
"""
import os
import random

from rdkit import Chem, RDLogger
from rdkit.Chem.EnumerateStereoisomers import EnumerateStereoisomers, StereoEnumerationOptions

RDLogger.DisableLog("rdApp.*")

SOURCE = "/usr/share/RDKit/Data/NCI/first_5K.smi"
COUNT = 3000
SEED = 0x51E5


def main():
    rng = random.Random(SEED)
    lines = []
    with open(SOURCE) as stream:
        for number, line in enumerate(stream, 1):
            fields = line.split()
            mol = Chem.MolFromSmiles(fields[0]) if fields else None
            if mol is None or not mol.GetNumAtoms():
                continue
            index = len(lines)
            if index % 3 != 2:
                isomers = list(EnumerateStereoisomers(
                    mol, options=StereoEnumerationOptions(onlyUnassigned=True, maxIsomers=8)))
                if len(isomers) > 1:
                    mol = rng.choice(isomers)
            if index % 5 == 0:
                order = list(range(mol.GetNumAtoms()))
                rng.shuffle(order)
                smiles = Chem.MolToSmiles(Chem.RenumberAtoms(mol, order), canonical=False)
            elif index % 7 == 0:
                Chem.Kekulize(mol, clearAromaticFlags=True)
                smiles = Chem.MolToSmiles(mol, kekuleSmiles=True)
            else:
                smiles = fields[0]
            lines.append(f"{smiles}\tnci{fields[1] if len(fields) > 1 else number}\n")
            if len(lines) == COUNT:
                break
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "varied.smi")
    with open(path, "w") as out:
        out.writelines(lines)


if __name__ == "__main__":
    main()
