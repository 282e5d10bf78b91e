#!/usr/bin/python3
"""Writes rdkit_stereo.json: molecules with stereocentres and stereo double bonds embedded in 3D by
RDKit, with RDKit's view of their stereo beside them.

"cases": small molecules for the edge cases of stereo perception, each a SMILES (read by our
parser, whose atom order is the text order, as RDKit's is), the coordinates of the atoms that
RDKit's RemoveHs keeps, in that order (isotopic hydrogens stay atoms, as in the SMILES), and per
such atom the coordinates of its other hydrogens, for the hydrogens that our parser makes atoms
(the one of a bracket atom with stereo).

"molecules": about 300 drug-like molecules that have at least one potential stereo element (about a
third of them a stereo double bond). Per molecule: the source SMILES, the elements, formal charges,
hydrogen counts not written as atoms, RDKit's bonds with Kekule orders, coordinates (angstroms,
three decimals), RDKit's potential stereocentres (Chem.FindPotentialStereo: atom indices) and
stereo double bonds (atom index pairs), and RDKit's canonical isomeric SMILES after
AssignStereochemistryFrom3D. About one molecule in ten is repeated with every hydrogen an atom.

Molecules come from the SMILES files that RDKit ships under /usr/share/RDKit, read in turn one line
from each file, and are kept when they are one neutral fragment of 10 to 60 heavy atoms of C, N, O,
S, P, F, Cl, Br and I. Embedding uses ETKDG with a fixed seed, then MMFF (UFF when MMFF lacks
parameters); the configuration of stereo elements the SMILES leaves open is whatever the embedding
made, and the 3D answer records it.

Run once with the system Python that has RDKit: /usr/bin/python3 make_rdkit_stereo.py (it writes
beside itself).
"""
import json
import os

from rdkit import Chem, RDLogger

from rdkit_smiles_sources import embedded, interleaved_pool

RDLogger.DisableLog("rdApp.*")

SOURCES = [
    "Contrib/fraggle/data/ChEMBL_11265_actives.smi",
    "Contrib/FreeWilson/data/CHEMBL2321810.smi",
    "Contrib/Fastcluster/cdk2.smi",
    "Projects/DbCLI/testData/bzr.smi",
    "Contrib/mmpa/data/sample.smi",
    "Data/NCI/first_5K.smi",
]
WITH_DOUBLE_BONDS = 100
TETRAHEDRAL_ONLY = 200
WITH_HYDROGENS_EVERY = 10
ELEMENTS = {6, 7, 8, 9, 15, 16, 17, 35, 53}

# The edge cases: name and SMILES.
CASES = [
    ("four different", "CC(O)CN"),
    ("two identical", "CC(C)O"),
    ("deuterium", "[2H]C(CC)O"),
    ("secondary amine", "CNCC"),
    ("sulfoxide", "CS(=O)CC"),
    ("ketone", "CC(=O)CN"),
    ("cycloheptene", "CC1=CCCCCC1"),
    ("cyclooctene", "C1=CCCCCCC1"),
    ("butene", "CC=CC"),
    ("identical end", "CC(C)=CC"),
    ("allene", "CC=C=CC"),
    ("amide", "CC(=O)N(C)CC"),
    ("specified centre", "C[C@H](O)CN"),
    ("specified centre with four heavy neighbours", "C[C@](F)(O)CN"),
    ("specified cis", "C/C=C\\CC"),
    ("specified trans", "C/C=C/CC"),
    ("trans 1,4-dimethylcyclohexane", "C[C@H]1CC[C@@H](C)CC1"),
    ("cis 1,4-dimethylcyclohexane", "C[C@H]1CC[C@H](C)CC1"),
    ("1,4-disubstituted cyclohexane", "C[C@@H]1CC[C@@H](O)CC1"),
]






def acceptable(smiles, mol):
    if "." in smiles or not 10 <= mol.GetNumHeavyAtoms() <= 60:
        return False
    if Chem.GetFormalCharge(mol) != 0:
        return False
    return all(atom.GetAtomicNum() in ELEMENTS and atom.GetNumRadicalElectrons() == 0 and
               atom.GetIsotope() == 0 for atom in mol.GetAtoms())


def potential_stereo(mol):
    """RDKit's potential stereocentres and stereo double bonds (sorted atom pairs)."""
    centres, bonds = [], []
    for info in Chem.FindPotentialStereo(Chem.Mol(mol)):
        if info.type == Chem.StereoType.Atom_Tetrahedral:
            centres.append(info.centeredOn)
        elif info.type == Chem.StereoType.Bond_Double:
            bond = mol.GetBondWithIdx(info.centeredOn)
            bonds.append(sorted([bond.GetBeginAtomIdx(), bond.GetEndAtomIdx()]))
    return sorted(centres), sorted(bonds)




def coordinates(mol):
    position = mol.GetConformer().GetPositions()
    return [[round(float(v), 3) for v in position[i]] for i in range(mol.GetNumAtoms())]


def describe(smiles, with_h, keep_hydrogens):
    structure = Chem.Mol(with_h) if keep_hydrogens else Chem.RemoveHs(with_h)
    Chem.AssignStereochemistryFrom3D(structure)
    centres, bonds = potential_stereo(structure)
    kekule = Chem.Mol(structure)
    Chem.Kekulize(kekule, clearAromaticFlags=True)
    return {
        "smiles": smiles,
        "hydrogens": keep_hydrogens,
        "atoms": [atom.GetAtomicNum() for atom in structure.GetAtoms()],
        "charges": [atom.GetFormalCharge() for atom in structure.GetAtoms()],
        "hcounts": [atom.GetTotalNumHs() for atom in structure.GetAtoms()],
        "bonds": [[b.GetBeginAtomIdx(), b.GetEndAtomIdx(), int(b.GetBondTypeAsDouble())]
                  for b in kekule.GetBonds()],
        "coords": coordinates(structure),
        "centres": centres,
        "double_bonds": bonds,
        "canonical": Chem.MolToSmiles(Chem.RemoveHs(structure)),
    }


def describe_case(name, smiles):
    mol = Chem.MolFromSmiles(smiles)
    with_h = embedded(mol)
    # AddHs appends the hydrogens after the atoms of mol, whose order it keeps.
    position = coordinates(with_h)
    hydrogens = [[position[nbr.GetIdx()] for nbr in with_h.GetAtomWithIdx(i).GetNeighbors()
                  if nbr.GetIdx() >= mol.GetNumAtoms()] for i in range(mol.GetNumAtoms())]
    return {"name": name, "smiles": smiles, "coords": position[:mol.GetNumAtoms()],
            "hydrogen_coords": hydrogens}


def main():
    chosen = []
    seen = set()
    double_bonds = tetrahedral = 0
    for smiles, _, mol in interleaved_pool(SOURCES):
        if double_bonds == WITH_DOUBLE_BONDS and tetrahedral == TETRAHEDRAL_ONLY:
            break
        canonical = Chem.MolToSmiles(mol)
        if canonical in seen or not acceptable(smiles, mol):
            continue
        centres, bonds = potential_stereo(mol)
        if bonds and double_bonds < WITH_DOUBLE_BONDS:
            kind = "double"
        elif centres and not bonds and tetrahedral < TETRAHEDRAL_ONLY:
            kind = "tetrahedral"
        else:
            continue
        with_h = embedded(mol)
        if with_h is None:
            continue
        seen.add(canonical)
        if kind == "double":
            double_bonds += 1
        else:
            tetrahedral += 1
        chosen.append((smiles, with_h))
    entries = [describe(smiles, with_h, False) for smiles, with_h in chosen]
    entries += [describe(smiles, with_h, True) for smiles, with_h in chosen[::WITH_HYDROGENS_EVERY]]
    cases = [describe_case(name, smiles) for name, smiles in CASES]
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "rdkit_stereo.json"), "w") as out:
        out.write('{"cases":[\n')
        out.write(",\n".join(json.dumps(case, separators=(",", ":")) for case in cases))
        out.write('\n],"molecules":[\n')
        out.write(",\n".join(json.dumps(entry, separators=(",", ":")) for entry in entries))
        out.write("\n]}\n")
    print(f"{len(chosen)} molecules ({double_bonds} with stereo double bonds), "
          f"{len(entries) - len(chosen)} with hydrogens, {len(cases)} cases")


if __name__ == "__main__":
    main()
