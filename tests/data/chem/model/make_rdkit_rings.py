#!/usr/bin/python3
"""Writes rdkit_rings.json: molecule graphs (Kekule bond orders 1, 2, 3) with the ring membership,
smallest ring sizes, component and ring-system counts and a few shortest path lengths that RDKit
gives for them, so that the C++ ring tests have an independent oracle without needing RDKit.

Run once with the system Python that has RDKit: /usr/bin/python3 make_rdkit_rings.py (it writes
beside itself).
"""
import json
import os

from rdkit import Chem

C60 = ("C12=C3C4=C5C6=C1C7=C8C9=C1C%10=C%11C(=C29)C3=C2C3=C4C4=C5C5=C9C6=C7C6=C7C8=C1C1=C8C%10="
       "C%10C%11=C2C2=C3C3=C4C4=C5C5=C%11C%12=C(C6=C95)C7=C1C1=C%12C5=C%11C4=C3C3=C5C(=C81)C%10=C23")

# name, SMILES; grouped by what each row exercises.
MOLECULES = [
    # chains, single atoms, salts and several components
    ("methane", "C"),
    ("hexane", "CCCCCC"),
    ("isobutane branch", "CC(C)C"),
    ("sodium acetate", "CC(=O)[O-].[Na+]"),
    ("water and benzene", "O.c1ccccc1"),
    ("three fragments", "CCO.c1ccncc1.C1CC1"),
    ("acetylene", "C#C"),
    # single rings of many sizes
    ("cyclopropane", "C1CC1"),
    ("cyclobutane", "C1CCC1"),
    ("cyclopentane", "C1CCCC1"),
    ("cyclohexane", "C1CCCCC1"),
    ("benzene", "c1ccccc1"),
    ("cycloheptane", "C1CCCCCC1"),
    ("cyclooctatetraene", "C1=CC=CC=CC=C1"),
    ("cyclododecane", "C1CCCCCCCCCCC1"),
    ("18-crown-6", "C1COCCOCCOCCOCCOCCO1"),
    ("cyclotriacontane", "C1" + "C" * 28 + "C1"),
    # rings joined by chains and bridges
    ("biphenyl", "c1ccc(cc1)-c1ccccc1"),
    ("diphenylmethane", "c1ccc(cc1)Cc1ccccc1"),
    ("bicyclopropyl", "C1CC1C1CC1"),
    ("toluene", "Cc1ccccc1"),
    ("ibuprofen", "CC(C)Cc1ccc(cc1)C(C)C(=O)O"),
    # fused ring systems
    ("naphthalene", "c1ccc2ccccc2c1"),
    ("anthracene", "c1ccc2cc3ccccc3cc2c1"),
    ("phenanthrene", "c1ccc2c(c1)ccc1ccccc12"),
    ("azulene", "c1ccc2cccc2cc1"),
    ("indole", "c1ccc2[nH]ccc2c1"),
    ("purine caffeine", "Cn1cnc2c1c(=O)n(C)c(=O)n2C"),
    ("steroid cholesterol", "CC(C)CCCC(C)C1CCC2C1(CCC3C2CC=C4C3(CCC(C4)O)C)C"),
    ("pyrene", "c1cc2ccc3cccc4ccc(c1)c2c34"),
    ("coronene", "c1cc2ccc3ccc4ccc5ccc6ccc1c1c2c3c4c5c61"),
    ("fused 3-4 bicycle", "C1CC2CC12"),
    ("decalin", "C1CCC2CCCCC2C1"),
    # bridged and spiro systems, cages
    ("norbornane", "C1CC2CCC1C2"),
    ("bicyclo[2.2.2]octane", "C1CC2CCC1CC2"),
    ("adamantane", "C1C2CC3CC1CC(C2)C3"),
    ("cubane", "C12C3C4C1C5C2C3C45"),
    ("prismane", "C12C3C1C1C2C31"),
    ("tetrahedrane", "C12C3C1C23"),
    ("spiro[4.5]decane", "C1CCC2(C1)CCCCC2"),
    ("dispiro chain", "C1CC12CC21CC1"),
    ("camphor", "CC1(C)C2CCC1(C)C(=O)C2"),
    ("morphine", "CN1CCC23C4C1CC5=C2C(=C(C=C5)O)OC3C(C=C4)O"),
    ("quinuclidine", "C1CN2CCC1CC2"),
    ("C60 fullerene", C60),
    ("paclitaxel core", "CC1=C2C(C(=O)C3(C(CC4C(C3C(C(C2(C)C)(CC1O)O)OC(=O)C5=CC=CC=C5)(CO4)OC(=O)C)O)C)O"),
    ("vancomycin-like macrocycle", "C1=CC2=CC=C1OC1=CC=C(C=C1)CC(NC(=O)C2)C(=O)O"),
]


def fused_octagon_ladder(rings):
    """A ladder of fused eight-membered rings: every ring is larger than six, so every smallest-ring
    query needs the unbounded search, and the fused system offers exponentially many paths."""
    mol = Chem.RWMol()
    top = [mol.AddAtom(Chem.Atom(6))]
    bottom = [mol.AddAtom(Chem.Atom(6))]
    mol.AddBond(top[0], bottom[0], Chem.BondType.SINGLE)
    for _ in range(rings):
        upper = [mol.AddAtom(Chem.Atom(6)) for _ in range(3)]
        lower = [mol.AddAtom(Chem.Atom(6)) for _ in range(3)]
        for a, b in zip([top[-1]] + upper[:-1], upper):
            mol.AddBond(a, b, Chem.BondType.SINGLE)
        for a, b in zip([bottom[-1]] + lower[:-1], lower):
            mol.AddBond(a, b, Chem.BondType.SINGLE)
        mol.AddBond(upper[-1], lower[-1], Chem.BondType.SINGLE)
        top.append(upper[-1])
        bottom.append(lower[-1])
    mol = mol.GetMol()
    Chem.SanitizeMol(mol)
    return mol


def octagon_sheet(size):
    """A size x size square lattice with an atom inserted in every edge: a sheet of fused
    eight-membered rings whose paths multiply in two directions; a depth-first smallest-ring search
    that re-walks atoms met at a smaller depth takes seconds here and minutes at 30 x 30."""
    mol = Chem.RWMol()
    grid = [[mol.AddAtom(Chem.Atom(6)) for _ in range(size)] for _ in range(size)]

    def link(first, second):
        middle = mol.AddAtom(Chem.Atom(6))
        mol.AddBond(first, middle, Chem.BondType.SINGLE)
        mol.AddBond(middle, second, Chem.BondType.SINGLE)

    for i in range(size):
        for j in range(size):
            if j + 1 < size:
                link(grid[i][j], grid[i][j + 1])
            if i + 1 < size:
                link(grid[i][j], grid[i + 1][j])
    mol = mol.GetMol()
    Chem.SanitizeMol(mol)
    return mol


def bridged_protein(residues, bridges):
    """A peptide chain with disulfide bonds between the cysteines given as residue pairs: the
    bridges turn the backbone into long macrocycles that share atoms with each other."""
    sequence = "".join("C" if any(i in pair for pair in bridges) else "GAWFYHKSPE"[i % 10]
                       for i in range(residues))
    mol = Chem.RWMol(Chem.MolFromSequence(sequence))
    sulfurs = {}
    for atom in mol.GetAtoms():
        info = atom.GetPDBResidueInfo()
        if atom.GetAtomicNum() == 16 and info.GetResidueName() == "CYS":
            sulfurs[info.GetResidueNumber() - 1] = atom.GetIdx()
    for first, second in bridges:
        mol.AddBond(sulfurs[first], sulfurs[second], Chem.BondType.SINGLE)
    # The thiol hydrogens that the sequence reader left implicit go with the new bonds.
    Chem.SanitizeMol(mol)
    return mol.GetMol()


def ring_system_count(mol):
    """Ring systems as unions of RDKit's rings that share an atom."""
    rings = [set(ring) for ring in mol.GetRingInfo().AtomRings()]
    systems = []
    for ring in rings:
        merged = [s for s in systems if s & ring]
        for s in merged:
            systems.remove(s)
            ring |= s
        systems.append(ring)
    return len(systems)


def path_pairs(mol):
    n = mol.GetNumAtoms()
    pairs = {(0, n - 1), (0, n // 2), (n // 3, (2 * n) // 3), (0, 0)}
    fragments = Chem.GetMolFrags(mol)
    if len(fragments) > 1:
        pairs.add((fragments[0][0], fragments[-1][-1]))
    return sorted(pairs)


def describe(name, mol):
    Chem.Kekulize(mol, clearAromaticFlags=True)
    ring_info = mol.GetRingInfo()
    paths = []
    for begin, end in path_pairs(mol):
        # RDKit gives an empty path for a single atom; the toolkit's path holds that one atom.
        path = Chem.GetShortestPath(mol, begin, end) if begin != end else (begin,)
        paths.append([begin, end, len(path)])
    return {
        "name": name,
        "smiles": Chem.MolToSmiles(mol, kekuleSmiles=True),
        "atoms": [atom.GetAtomicNum() for atom in mol.GetAtoms()],
        "bonds": [[bond.GetBeginAtomIdx(), bond.GetEndAtomIdx(), int(bond.GetBondTypeAsDouble())]
                  for bond in mol.GetBonds()],
        "atomInRing": [ring_info.NumAtomRings(i) > 0 for i in range(mol.GetNumAtoms())],
        "bondInRing": [ring_info.NumBondRings(i) > 0 for i in range(mol.GetNumBonds())],
        "atomSmallestRing": [ring_info.MinAtomRingSize(i) for i in range(mol.GetNumAtoms())],
        "bondSmallestRing": [ring_info.MinBondRingSize(i) for i in range(mol.GetNumBonds())],
        "components": len(Chem.GetMolFrags(mol)),
        "ringSystems": ring_system_count(mol),
        "paths": paths,
    }


def main():
    entries = [describe(name, Chem.MolFromSmiles(smiles)) for name, smiles in MOLECULES]
    entries.append(describe("fused octagon ladder", fused_octagon_ladder(40)))
    entries.append(describe("octagon sheet", octagon_sheet(20)))
    entries.append(describe("disulfide-bridged protein",
                            bridged_protein(300, [(5, 250), (40, 120), (80, 200), (100, 290)])))
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "rdkit_rings.json"), "w") as out:
        json.dump({"version": "0.91", "molecules": entries}, out, separators=(",", ":"))
        out.write("\n")


if __name__ == "__main__":
    main()
