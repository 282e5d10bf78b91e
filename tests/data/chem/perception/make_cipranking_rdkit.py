#!/usr/bin/python3
"""Writes cipranking_rdkit.txt: molecules with one tetrahedral stereocentre and RDKit's CIP label of
it, for the CIP ranking test. Run with Debian's /usr/bin/python3 (python3-rdkit); the output is
committed.

Each line: RDKit's canonical isomeric SMILES, the centre's atom index in that SMILES' atom order,
the label of the new CIP labeler (rdCIPLabeler) and the legacy label of AssignStereochemistry,
tab-separated. The molecules come from the SMILES corpus of the SMILES tests (those whose only
stereo is one tetrahedral centre) and a few hand-written forms the corpus lacks: isotopes,
hydrogen at different ranks, double bonds next to the centre, centres in rings.
"""
import os
import sys

from rdkit import Chem, RDLogger
from rdkit.Chem import rdCIPLabeler

RDLogger.DisableLog("rdApp.*")

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "..", "smiles", "corpus.smi")
TAKE_FROM_CORPUS = 85
EXTRA = [
    "[2H]C([2H])([2H])[C@H](O)C",  # CD3 against CH3: separated only by mass
    "[13CH3][C@@H](Cl)C",  # 13C against 12C
    "N[C@@H](C)C(=O)O",  # alanine
    "N[C@@H](CS)C(=O)O",  # cysteine: S outranks the carboxyl carbon
    "O[C@H](C=C)CC",  # vinyl against ethyl: the duplicate decides
    "O[C@H](C#C)C=C",  # ethynyl against vinyl
    "C[C@H](O)C=O",  # aldehyde with a double-bonded neighbour oxygen
    "F[C@](Cl)(Br)I",  # four different first-sphere atoms
    "[H][C@](F)(Cl)Br",  # explicit hydrogen atom
    "C[C@@H]1CCCCO1",  # centre in a ring
    "C[C@@H]1CCCC(=O)C1",  # ring with a difference two spheres out
    "OC[C@H](O)C=O",  # glyceraldehyde
    "C[C@](N)(CC)CCC",  # ethyl against propyl: decided in the third sphere
    "CC[C@@H](C)CCO",  # decided in the third sphere through a chain
    "C[C@H](CC1CC1)CC(C)C",  # ring against branch
]


def centre_label(mol):
    centres = Chem.FindMolChiralCenters(mol, includeUnassigned=True, useLegacyImplementation=True)
    specified = [a for a in mol.GetAtoms() if a.GetChiralTag() != Chem.ChiralType.CHI_UNSPECIFIED]
    if len(specified) != 1 or len(centres) != 1:
        return None
    for bond in mol.GetBonds():
        if bond.GetStereo() != Chem.BondStereo.STEREONONE:
            return None
    atom = specified[0]
    legacy = atom.GetProp("_CIPCode") if atom.HasProp("_CIPCode") else ""
    rdCIPLabeler.AssignCIPLabels(mol)
    new = atom.GetProp("_CIPCode") if atom.HasProp("_CIPCode") else ""
    if legacy not in ("R", "S") or new not in ("R", "S"):
        return None
    return atom.GetIdx(), new, legacy


def row(smiles):
    mol = Chem.MolFromSmiles(smiles)
    if mol is None:
        return None
    canonical = Chem.MolToSmiles(mol)
    mol = Chem.MolFromSmiles(canonical)
    if mol is None:
        return None
    Chem.AssignStereochemistry(mol, cleanIt=True, force=True)
    label = centre_label(mol)
    if label is None:
        return None
    return "%s\t%d\t%s\t%s" % (canonical, label[0], label[1], label[2])


def main():
    rows = []
    seen = set()
    with open(CORPUS) as corpus:
        for line in corpus:
            if len(rows) >= TAKE_FROM_CORPUS:
                break
            fields = line.split()
            if not fields or "@" not in fields[0]:
                continue
            found = row(fields[0])
            if found and found.split("\t")[0] not in seen:
                seen.add(found.split("\t")[0])
                rows.append(found)
    for smiles in EXTRA:
        found = row(smiles)
        if found is None:
            sys.exit("no single labelled centre in " + smiles)
        rows.append(found)
    with open(os.path.join(HERE, "cipranking_rdkit.txt"), "w") as out:
        out.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
