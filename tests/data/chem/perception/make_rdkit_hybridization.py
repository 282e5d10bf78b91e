#!/usr/bin/python3
"""Writes rdkit_hybridization.json: RDKit's hybridization of every heavy atom of the drug-like
molecules of rdkit_druglike.json (the entries without explicit hydrogens), so the C++ tests compare
the toolkit's codes without needing RDKit.

Per molecule: the SMILES and one code per atom in SMILES order, with RDKit's GetHybridization
mapped to the toolkit's numbering (SP 1, SP2 2, SP3 3, SP3D 4, SP3D2 5, anything else 0).

Run once with the system Python that has RDKit: /usr/bin/python3 make_rdkit_hybridization.py (it
writes beside itself).
"""
import json
import os

from rdkit import Chem

HYB = Chem.rdchem.HybridizationType
CODES = {HYB.SP: 1, HYB.SP2: 2, HYB.SP3: 3, HYB.SP3D: 4, HYB.SP3D2: 5}

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "rdkit_druglike.json")) as source:
    druglike = json.load(source)["molecules"]

molecules = []
for entry in druglike:
    if entry["hydrogens"]:
        continue
    mol = Chem.MolFromSmiles(entry["smiles"])
    if mol is None or any(atom.GetAtomicNum() == 1 for atom in mol.GetAtoms()):
        continue
    codes = [CODES.get(atom.GetHybridization(), 0) for atom in mol.GetAtoms()]
    molecules.append({"smiles": entry["smiles"], "codes": codes})

with open(os.path.join(here, "rdkit_hybridization.json"), "w") as out:
    out.write('{"molecules":[\n')
    out.write(",\n".join(json.dumps(m, separators=(",", ":")) for m in molecules))
    out.write("\n]}\n")
print(len(molecules), "molecules")
