#!/usr/bin/python3
"""Writes rdkit_druglike.json: about 500 drug-like molecules embedded in 3D by RDKit, as a file
that carries coordinates but no bonds would give them, with RDKit's own answer beside them.

Per molecule: the SMILES and its source, the heavy-atom elements and coordinates (angstroms, three
decimals), RDKit's bonds with Kekule orders, and per atom the formal charge and total hydrogen
count twice: for the neutral molecule as written, and after the near-neutral-pH model below. Each
atom also carries the label of the functional group it belongs to, so that disagreements can be
counted by group. About one molecule in ten is repeated with every hydrogen kept ("hydrogens": the
variant with explicit hydrogens, whose answer is the neutral molecule, since the file states the
protonation).

The near-neutral-pH model, applied to RDKit's neutral molecule with SMARTS:
  - aliphatic amines (an sp3 nitrogen bonded only to hydrogens and to carbons that are neither
    aromatic nor multiply bonded) take one hydrogen and charge +1;
  - the imine nitrogen of an amidine or guanidine (C(=N)N outside aromatic rings, the imine
    nitrogen carrying a hydrogen and no other neighbour) takes one hydrogen and charge +1;
  - the OH of carboxylic, phosphoric, phosphonic, sulfonic and sulfinic acids (an OH on a carbon,
    phosphorus or sulfur that has a double bond to oxygen) loses its hydrogen and takes charge -1.
Bond orders do not change under these rules.

Molecules come from the SMILES files that RDKit ships under /usr/share/RDKit, read in turn one line
from each file (so that every source contributes), and are kept when they are one neutral
fragment of 10 to 60 heavy atoms of C, N, O, S, P, F, Cl, Br and I with at least one ring, and
when they add to a functional-group class that has fewer than QUOTA members yet. Embedding uses
ETKDG with a fixed seed, then MMFF (UFF when MMFF lacks parameters).

Run once with the system Python that has RDKit: /usr/bin/python3 make_rdkit_druglike.py (it
writes beside itself).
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
    "Projects/DbCLI/testData/bzr.2.smi",
    "Contrib/mmpa/data/sample.smi",
    "Data/NCI/first_5K.smi",
]
TARGET = 500
QUOTA = 45
WITH_HYDROGENS_EVERY = 10
ELEMENTS = {6, 7, 8, 9, 15, 16, 17, 35, 53}

AMINE = "[N;X3;+0;!a;!$(N=*);!$(N#*);!$(N~[!#6;!#1]);!$(N-a);!$(N-[#6]=,#*)]"
AMIDINE_IMINE = "[N;X2;H1;+0;!a]=[C;!a][N;X3;!a]"
ACID_OH = "[O;H1;X2]-[#6,#15,#16]=O"

# Classes that selection balances, and the group labels of the atoms (first match wins, so the
# more specific groups come first).
GROUPS = [
    ("nitro", "[N+](=O)[O-]"),
    ("N-oxide", "[#7+][O-]"),
    ("sulfonamide", "S(=O)(=O)[#7]"),
    ("sulfonyl", "S(=O)=O"),
    ("phosphorus", "[#15]~*"),
    ("carboxylic acid", "C(=O)[OH1]"),
    ("amidine", "[#7;!a]=[C;!a]~[#7;!a]"),
    ("urea", "[#7]C(=O)[#7]"),
    ("amide", "C(=O)[#7]"),
    ("ester", "C(=O)O[#6]"),
    ("nitrile", "C#N"),
    ("alkyne", "C#C"),
    ("ketone or aldehyde", "[#6][CX3](=O)"),
    ("thiocarbonyl", "C=S"),
    ("imine", "[C;!a]=[N;!a]"),
    ("amine", AMINE),
    ("aniline-like N", "[N;X3;!a]-a"),
    ("N-N or N-O", "[#7;!a]-[#7,#8;!a]"),
    ("heteroaromatic five-ring", "[a;r5]"),
    ("heteroaromatic six-ring", "[n;r6]"),
    ("benzene ring", "c"),
    ("phenol or aromatic ether", "[OX2]-c"),
    ("aliphatic alcohol or ether", "[OX2;!a]"),
    ("thioether", "[SX2;!a]"),
    ("halogen", "[F,Cl,Br,I]"),
    ("alkene", "[C;!a]=[C;!a]"),
    ("aliphatic ring", "[C;R;!a]"),
    ("other", "*"),
]
PATTERNS = [(name, Chem.MolFromSmarts(smarts)) for name, smarts in GROUPS]
GROUP_INDEX = {name: index for index, (name, _) in enumerate(GROUPS)}






def acceptable(smiles, mol):
    if "." in smiles or not 10 <= mol.GetNumHeavyAtoms() <= 60:
        return False
    if mol.GetRingInfo().NumRings() == 0 or Chem.GetFormalCharge(mol) != 0:
        return False
    return all(atom.GetAtomicNum() in ELEMENTS and atom.GetNumRadicalElectrons() == 0 and
               atom.GetIsotope() == 0 for atom in mol.GetAtoms())


def group_labels(mol):
    labels = [None] * mol.GetNumAtoms()
    for name, pattern in PATTERNS:
        for match in mol.GetSubstructMatches(pattern):
            for index in match:
                if labels[index] is None:
                    labels[index] = name
    return labels




def at_ph(mol):
    """Charges and total hydrogen counts per atom after the near-neutral-pH model."""
    charges = [atom.GetFormalCharge() for atom in mol.GetAtoms()]
    hydrogens = [atom.GetTotalNumHs() for atom in mol.GetAtoms()]
    for smarts, delta in ((AMINE, 1), (AMIDINE_IMINE, 1), (ACID_OH, -1)):
        # an atom matches once however many ways its neighbours fit the pattern
        for index in {match[0] for match in mol.GetSubstructMatches(Chem.MolFromSmarts(smarts))}:
            charges[index] += delta
            hydrogens[index] += delta
    return charges, hydrogens


def describe(smiles, source, mol, with_h, keep_hydrogens):
    """The fixture entry: mol (no hydrogens) gives the answer, with_h the coordinates."""
    structure = with_h if keep_hydrogens else Chem.RemoveHs(with_h)
    kekule = Chem.Mol(structure)
    Chem.Kekulize(kekule, clearAromaticFlags=True)
    labels = group_labels(mol)
    position = structure.GetConformer().GetPositions()
    entry = {
        "smiles": smiles,
        "source": os.path.basename(source),
        "hydrogens": keep_hydrogens,
        "atoms": [atom.GetAtomicNum() for atom in structure.GetAtoms()],
        "coords": [[round(float(v), 3) for v in position[i]]
                   for i in range(structure.GetNumAtoms())],
        "bonds": [[b.GetBeginAtomIdx(), b.GetEndAtomIdx(), int(b.GetBondTypeAsDouble())]
                  for b in kekule.GetBonds()],
        "charges": [atom.GetFormalCharge() for atom in structure.GetAtoms()],
        "hcounts": [atom.GetTotalNumHs(includeNeighbors=True) for atom in structure.GetAtoms()],
        "groups": [GROUP_INDEX[labels[atom.GetIdx()] if atom.GetAtomicNum() != 1 else
                               labels[atom.GetNeighbors()[0].GetIdx()]]
                   for atom in structure.GetAtoms()],
    }
    if not keep_hydrogens:
        entry["ph_charges"], entry["ph_hcounts"] = at_ph(mol)
    return entry


def main():
    counts = {name: 0 for name, _ in GROUPS}
    chosen = []
    seen = set()
    for smiles, source, mol in interleaved_pool(SOURCES):
        if len(chosen) == TARGET:
            break
        canonical = Chem.MolToSmiles(mol)
        if canonical in seen or not acceptable(smiles, mol):
            continue
        classes = set(group_labels(mol))
        if all(counts[name] >= QUOTA for name in classes):
            continue
        with_h = embedded(mol)
        if with_h is None:
            continue
        seen.add(canonical)
        for name in classes:
            counts[name] += 1
        chosen.append((smiles, source, mol, with_h))
    entries = [describe(smiles, source, mol, with_h, False)
               for smiles, source, mol, with_h in chosen]
    entries += [describe(smiles, source, mol, with_h, True)
                for smiles, source, mol, with_h in chosen[::WITH_HYDROGENS_EVERY]]
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "rdkit_druglike.json"), "w") as out:
        out.write('{"groups":%s,"molecules":[\n' % json.dumps([name for name, _ in GROUPS]))
        out.write(",\n".join(json.dumps(entry, separators=(",", ":")) for entry in entries))
        out.write("\n]}\n")
    for name, count in counts.items():
        print(f"{name}: {count}")
    print(f"{len(chosen)} molecules, {len(entries) - len(chosen)} with hydrogens")


if __name__ == "__main__":
    main()
