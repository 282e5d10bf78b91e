#!/usr/bin/python3
"""Writes explicithydrogens_rdkit.json: RDKit's hydrogen positions for the heavy-atom molecules of
rdkit_druglike.json, as an independent look at the lengths of the X-H bonds that the hydrogen
placement builds on the same heavy-atom coordinates.

Each heavy-atom entry of rdkit_druglike.json (those with "hydrogens" false) is rebuilt in RDKit from
its own elements, Kekule bonds, neutral formal charges and hydrogen counts, given its coordinates,
and then Chem.AddHs(addCoords=True) places the hydrogens. Per molecule the file keeps the position
of the entry in rdkit_druglike.json ("entry") and, per hydrogen, the index of its heavy atom and
its coordinates in angstroms (three decimals).

Run once with the system Python that has RDKit: /usr/bin/python3 make_explicithydrogens_rdkit.py
(it reads and writes beside itself).
"""
import json
import os

from rdkit import Chem, RDLogger
from rdkit.Geometry import Point3D

RDLogger.DisableLog("rdApp.*")

HERE = os.path.dirname(os.path.abspath(__file__))
ORDERS = {1: Chem.BondType.SINGLE, 2: Chem.BondType.DOUBLE, 3: Chem.BondType.TRIPLE}


def rebuild(entry):
    mol = Chem.RWMol()
    for z, charge, hydrogens in zip(entry["atoms"], entry["charges"], entry["hcounts"]):
        atom = Chem.Atom(z)
        atom.SetFormalCharge(charge)
        atom.SetNumExplicitHs(hydrogens)
        atom.SetNoImplicit(True)
        mol.AddAtom(atom)
    for a, b, order in entry["bonds"]:
        mol.AddBond(a, b, ORDERS[order])
    conformer = Chem.Conformer(mol.GetNumAtoms())
    for i, (x, y, z) in enumerate(entry["coords"]):
        conformer.SetAtomPosition(i, Point3D(x, y, z))
    mol.AddConformer(conformer, assignId=True)
    Chem.SanitizeMol(mol)
    return mol


def main():
    with open(os.path.join(HERE, "rdkit_druglike.json")) as f:
        entries = json.load(f)["molecules"]
    molecules = []
    for index, entry in enumerate(entries):
        if entry["hydrogens"]:
            continue
        mol = Chem.AddHs(rebuild(entry), addCoords=True)
        positions = mol.GetConformer().GetPositions()
        hydrogens = []
        for atom in mol.GetAtoms():
            if atom.GetIdx() < len(entry["atoms"]):
                continue
            parent = atom.GetNeighbors()[0].GetIdx()
            hydrogens.append([parent] + [round(float(c), 3) for c in positions[atom.GetIdx()]])
        molecules.append({"entry": index, "hydrogens": hydrogens})
    with open(os.path.join(HERE, "explicithydrogens_rdkit.json"), "w") as f:
        f.write('{"molecules":[\n')
        f.write(",\n".join(json.dumps(m, separators=(",", ":")) for m in molecules))
        f.write("\n]}\n")
    print(len(molecules), "molecules")


if __name__ == "__main__":
    main()
