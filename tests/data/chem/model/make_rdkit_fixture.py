#!/usr/bin/python3
"""Writes rdkit_counts.json beside this script: per molecule the atoms (element, charge, hydrogens
not in the graph) and Kekule bonds as an independent toolkit sees them, with that toolkit's degree,
valence and hydrogen counts and a rotatable flag, so that the molecule tests can rebuild each graph
and compare their own counts without the toolkit at run time.

Run with Debian's interpreter, which has RDKit: /usr/bin/python3 make_rdkit_fixture.py
"""

import json
import os

from rdkit import Chem, rdBase

# Each row shows something the counts must get right; explicit [H] atoms stay in the graph.
SMILES = [
    ("CCCC", "butane: one rotor in the middle, methyl ends are terminal"),
    ("CC(C)(C)C", "neopentane: a quaternary centre, every bond ends at a methyl"),
    ("CCO", "ethanol: C-O ends at a hydroxyl with only a hydrogen"),
    ("CCOCC", "diethyl ether: two rotors through oxygen"),
    ("C1CCCCC1", "cyclohexane: ring bonds never rotate"),
    ("C1CCCCC1CC", "ethylcyclohexane: the ring-chain bond rotates"),
    ("C1=CC=CC=C1", "benzene written in Kekule form"),
    ("C1=CC=C(C=C1)C2=CC=CC=C2", "biphenyl: the single bond between rings rotates"),
    ("CC1=CC=CC=C1", "toluene: the methyl bond is terminal"),
    ("CC#CC", "but-2-yne: single bonds beside a triple bond never rotate"),
    ("CCC#N", "propionitrile"),
    ("CCCC#N", "butyronitrile: the bond away from the triple bond rotates"),
    ("C=CC=C", "butadiene: a single bond between double bonds rotates"),
    ("CC(=O)O", "acetic acid"),
    ("CC(=O)[O-]", "acetate: a negative charge"),
    ("C[N+](C)(C)C", "tetramethylammonium: a positive charge and four heavy neighbours"),
    ("[NH4+]", "ammonium: all hydrogens bracketed, none in the graph"),
    ("[H]C([H])([H])C([H])([H])[H]", "ethane with every hydrogen explicit"),
    ("[H]OC([H])([H])C", "ethanol with some explicit hydrogens"),
    ("[H][H]", "dihydrogen: two hydrogen atoms in the graph"),
    ("O", "water: one atom with two implicit hydrogens"),
    ("FC(F)(F)C(Cl)Br", "halogens on both ends of the C-C bond"),
    ("ClCCCl", "1,2-dichloroethane: halogens make the ends non-terminal"),
    ("C[Li]", "methyllithium: a metal end"),
    ("CC[Zn]CC", "diethylzinc: bonds through a metal"),
    ("[Na+].[Cl-]", "sodium chloride: two ions, no bonds"),
    ("[Na+].[O-]C1=CC=CC=C1", "sodium phenoxide: a salt with a Kekule ring"),
    ("[Fe+2].[Cl-].[Cl-]", "iron dichloride: a doubly charged metal"),
    ("CS(=O)(=O)C", "dimethyl sulfone: hypervalent sulfur"),
    ("CP(C)C", "trimethylphosphine"),
    ("C1=CC=C2C=CC=CC2=C1", "naphthalene: fused Kekule rings"),
    ("C1=CNC=C1", "pyrrole: an NH in a ring"),
    ("O=C=O", "carbon dioxide: two double bonds"),
    ("NCC(=O)NCC(=O)O", "a dipeptide: amide bonds count as rotors here"),
]


def heavy_degree(atom):
    """Neighbours in the graph that are not hydrogen (RDKit 2022 has no call for it)."""
    return sum(1 for nbr in atom.GetNeighbors() if nbr.GetAtomicNum() != 1)


def has_triple_bond(atom):
    return any(b.GetBondType() == Chem.BondType.TRIPLE for b in atom.GetBonds())


def is_rotatable(bond, neighbour_count):
    """Single, in no ring (RDKit's ring perception), and each end has a neighbour besides the
    bond's other end (neighbour_count > 1) and no triple bond. This is not RDKit's own
    rotatable-bond pattern, which also excludes amides and counts explicit hydrogens through D1."""
    if bond.GetBondType() != Chem.BondType.SINGLE or bond.IsInRing():
        return False
    ends = (bond.GetBeginAtom(), bond.GetEndAtom())
    return all(neighbour_count(a) > 1 and not has_triple_bond(a) for a in ends)


def describe(smiles, note):
    params = Chem.SmilesParserParams()
    params.removeHs = False  # keep [H] atoms in the graph
    mol = Chem.MolFromSmiles(smiles, params)
    Chem.Kekulize(mol, clearAromaticFlags=True)  # orders 1, 2, 3 only
    atoms = []
    for atom in mol.GetAtoms():
        atoms.append({
            "atomic_number": atom.GetAtomicNum(),
            "formal_charge": atom.GetFormalCharge(),
            # hydrogens on the atom that are not graph atoms: implicit plus bracketed ones
            "implicit_h": atom.GetTotalNumHs(includeNeighbors=False),
            # graph neighbours plus hydrogens that are not graph atoms
            "degree": atom.GetTotalDegree(),
            # Kekule bond orders plus hydrogens that are not graph atoms
            "valence": atom.GetTotalValence(),
            "heavy_degree": heavy_degree(atom),
            # hydrogens that are graph neighbours plus the others
            "total_h": atom.GetTotalNumHs(includeNeighbors=True),
        })
    bonds = []
    for bond in mol.GetBonds():
        bonds.append({
            "begin": bond.GetBeginAtomIdx(),
            "end": bond.GetEndAtomIdx(),
            "order": int(bond.GetBondTypeAsDouble()),
            "in_ring": bond.IsInRing(),
            # hydrogens not counted as neighbours
            "rotatable": is_rotatable(bond, heavy_degree),
            # every hydrogen counted, in the graph or not
            "rotatable_counting_h": is_rotatable(bond, lambda a: a.GetTotalDegree()),
        })
    return {"smiles": smiles, "note": note, "atoms": atoms, "bonds": bonds}


def main():
    document = {
        "source": "RDKit " + rdBase.rdkitVersion,
        "molecules": [describe(smiles, note) for smiles, note in SMILES],
    }
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "rdkit_counts.json")
    with open(path, "w", encoding="utf-8") as out:
        out.write(format_document(document))


def format_document(document):
    """One atom or bond per line, so that a change to the fixture reads well in a diff."""
    def records(items):
        return ",\n".join("    " + json.dumps(item) for item in items)

    molecules = []
    for mol in document["molecules"]:
        molecules.append(
            '  {"smiles": %s, "note": %s,\n   "atoms": [\n%s\n   ],\n   "bonds": [\n%s\n   ]}'
            % (json.dumps(mol["smiles"]), json.dumps(mol["note"]), records(mol["atoms"]),
               records(mol["bonds"])))
    return '{"source": %s,\n "molecules": [\n%s\n ]}\n' % (
        json.dumps(document["source"]), ",\n".join(molecules))


if __name__ == "__main__":
    main()
