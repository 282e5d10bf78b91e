#!/usr/bin/python3
"""Writes rdkit_parse.json: what RDKit reads from a few hundred varied SMILES, for the SMILES parser
test. Run with Debian's /usr/bin/python3 (python3-rdkit); the output is committed.

Per SMILES, over the atoms that are not plain hydrogens with one neighbour (those are counted in
their neighbour's hydrogens instead): element, charge, isotope, total hydrogen count, aromatic flag
as written, the sum of Kekule bond orders to the other kept atoms (the same in every Kekule form),
and whether a tetrahedral mark was written. Bonds between kept atoms carry their class as written
(1-4, 5 aromatic). Stereo double bonds carry cis (3) or trans (4) for the two reference atoms that
RDKit sets from the direction marks.
"""
import json
import os
import sys

from rdkit import Chem, RDLogger

RDLogger.DisableLog("rdApp.*")

RDKIT_DATA = "/usr/share/RDKit"
SOURCES = [
    # (file, column of the SMILES, separator, lines to take)
    ("Contrib/fraggle/data/ChEMBL_11265_actives.smi", 0, None, 100),
    ("Projects/DbCLI/testData/bzr.smi", 0, None, 10),
    ("Contrib/NIBRSubstructureFilters/examples/chembl24_structs_randomtestSample_100.csv", 1, ",", 101),
    ("Contrib/Fastcluster/cdk2.smi", 1, "\t", 47),
    ("Data/NCI/first_5K.smi", 0, "\t", 60),
]
# Forms the files above lack: isotopes, charges, organic subset in Kekule form, cis/trans marks.
EXTRA = [
    "[13CH3]C([2H])([2H])[2H]",
    "OC(=O)/C=C/C(=O)O",
    "C/C=C\\C",
    "F/C=C/F",
    "Cl/C(F)=C(/Br)I",
    "[NH4+].[Cl-]",
    "[O-][N+](=O)c1ccccc1",
    "C1=CC=CC=C1",
    "c1cc2ccc3cccc4ccc(c1)c2c34",
    "N[C@@H](C)C(=O)O",
    "OS(=O)(=O)O",
    "CP(=O)(O)O",
    "C[S+](C)C",
    "[se]1cccc1",
    "c1ccc2[nH]ccc2c1",
    "O=c1cc[nH]c(=O)[nH]1",
    "[Na+].[O-]C(=O)C",
    "C#N",
    "[Fe+2]",
    "C[C@H]1CC[C@@H](O)CC1",
]

BOND_CLASS = {
    Chem.BondType.SINGLE: 1,
    Chem.BondType.DOUBLE: 2,
    Chem.BondType.TRIPLE: 3,
    Chem.BondType.QUADRUPLE: 4,
    Chem.BondType.AROMATIC: 5,
}


def read_sources():
    texts = []
    for path, column, separator, count in SOURCES:
        with open(os.path.join(RDKIT_DATA, path)) as handle:
            for number, line in enumerate(handle):
                if number >= count:
                    break
                fields = line.strip().split(separator)
                if len(fields) <= column or fields[column] in ("smiles", "SMILES"):
                    continue
                texts.append(fields[column])
    return texts + EXTRA


def is_plain_hydrogen(atom):
    return (atom.GetAtomicNum() == 1 and atom.GetIsotope() == 0 and
            atom.GetFormalCharge() == 0 and atom.GetDegree() == 1)


def record(smiles):
    written = Chem.MolFromSmiles(smiles, sanitize=False)
    params = Chem.SmilesParserParams()
    params.removeHs = False
    params.sanitize = False
    mol = Chem.MolFromSmiles(smiles, params)
    if written is None or mol is None:
        return None
    # No cleanup: it rewrites forms such as perchlorate into charge-separated ones.
    try:
        Chem.SanitizeMol(mol, Chem.SanitizeFlags.SANITIZE_ALL ^ Chem.SanitizeFlags.SANITIZE_CLEANUP)
    except Exception:
        return None
    Chem.AssignStereochemistry(mol, cleanIt=True, force=True)
    kekule = Chem.Mol(mol)
    Chem.Kekulize(kekule, clearAromaticFlags=True)
    kept = [a.GetIdx() for a in mol.GetAtoms() if not is_plain_hydrogen(a)]
    position = {idx: i for i, idx in enumerate(kept)}
    atoms = []
    for idx in kept:
        atom = mol.GetAtomWithIdx(idx)
        order_sum = 0
        for bond in kekule.GetAtomWithIdx(idx).GetBonds():
            if bond.GetOtherAtomIdx(idx) in position:
                order_sum += int(bond.GetBondTypeAsDouble())
        atoms.append([atom.GetAtomicNum(), atom.GetFormalCharge(), atom.GetIsotope(),
                      atom.GetTotalNumHs(includeNeighbors=True),
                      int(written.GetAtomWithIdx(idx).GetIsAromatic()), order_sum,
                      int(written.GetAtomWithIdx(idx).GetChiralTag() !=
                          Chem.ChiralType.CHI_UNSPECIFIED)])
    bonds = []
    for bond in written.GetBonds():
        a, b = bond.GetBeginAtomIdx(), bond.GetEndAtomIdx()
        if a in position and b in position:
            i, j = sorted((position[a], position[b]))
            bonds.append([i, j, BOND_CLASS[bond.GetBondType()]])
    bonds.sort()
    cistrans = []
    directed = Chem.Mol(mol)
    Chem.SetBondStereoFromDirections(directed)
    for bond in directed.GetBonds():
        value = {Chem.BondStereo.STEREOCIS: 3, Chem.BondStereo.STEREOTRANS: 4}.get(bond.GetStereo())
        if value is None:
            continue
        refs = [position[r] for r in bond.GetStereoAtoms()]
        cistrans.append([position[bond.GetBeginAtomIdx()], position[bond.GetEndAtomIdx()]] + refs +
                        [value])
    return {"smiles": smiles, "atoms": atoms, "bonds": bonds, "cistrans": cistrans}


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "rdkit_parse.json")
    molecules = [r for r in (record(s) for s in read_sources()) if r is not None]
    with open(out, "w") as handle:
        json.dump({"peer": "RDKit " + Chem.rdBase.rdkitVersion, "molecules": molecules}, handle,
                  separators=(",", ":"))
        handle.write("\n")
    print(len(molecules), "molecules", file=sys.stderr)


if __name__ == "__main__":
    main()
