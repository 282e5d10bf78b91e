#!/usr/bin/python3
"""Writes corpus.smi: about 3000 varied molecules for the canonical SMILES oracles, one per line as
"input SMILES<TAB>RDKit's CanonSmiles of it".

Molecules come from the SMILES, CSV and SD files that RDKit ships under /usr/share/RDKit (SD files
read with their stereo from the coordinates and wedges). They are drawn in seeded random order
into classes with quotas, so that the corpus covers what canonical SMILES has to get right:

  - tetrahedral and cis/trans stereo as the sources give it, and more of it made by choosing one
    random stereoisomer of molecules whose stereocentres or double bonds are left open (among them
    ring cis/trans and pseudo-asymmetric centres);
  - charges, aromatic heterocycles, multi-component records, and pairs of components made by
    joining two molecules (sometimes the same one twice, which only tie-breaking can order);
  - isotopes: a random heavy atom labelled, or a deuterium on a carbon;
  - macrocycles: the sources' own and rings of 12 or more atoms closed between two far-apart
    carbons of a chain;
  - explicit hydrogens in the input text for a few.

The input text varies: RDKit's canonical form, a non-canonical form after a random renumbering of
the atoms, or that form in Kekule notation. Molecules RDKit cannot write back are dropped, and so
are records over 100 heavy atoms, with atoms outside the first 54 elements or with radicals.

Run once with the system Python that has RDKit: /usr/bin/python3 make_smiles_corpus.py (it writes
beside itself).
"""
import csv
import os
import random

from rdkit import Chem, RDLogger
from rdkit.Chem.EnumerateStereoisomers import EnumerateStereoisomers, StereoEnumerationOptions

RDLogger.DisableLog("rdApp.*")

RDKIT_DATA = "/usr/share/RDKit"
SEED = 0x5A1E5
SMILES_FILES = [
    "Data/NCI/first_5K.smi",
    "Data/Pains/test_data/wehi_mols.csv",
    "Contrib/FreeWilson/data/CHEMBL2321810.smi",
    "Contrib/fraggle/data/ChEMBL_11265_actives.smi",
    "Contrib/Fastcluster/cdk2.smi",
    "Contrib/SA_Score/data/zim.100.txt",
    "Contrib/mmpa/data/sample.smi",
    "Projects/DbCLI/testData/bzr.smi",
]
CSV_FILES = {  # file: the columns that hold SMILES
    "Contrib/NIBRSubstructureFilters/examples/chembl24_structs_randomtestSample_100.csv":
        ["smiles"],
    "Contrib/NIBRSubstructureFilters/SubstructureFilter_HitTriaging_wPubChemExamples.csv":
        ["EX1", "EX2", "EX3", "EX4", "EX5"],
}
SD_FILES = [
    "Contrib/PBF/testData/egfr.sdf",
    "Projects/DbCLI/testData/bzr.sdf",
    "Projects/DbCLI/testData/pubchem.200.sdf",
    "Data/NCI/first_200.props.sdf",
    "Contrib/Fastcluster/testdata/cdk2.sdf",
]
# Class quotas; a molecule counts for every class it belongs to and is taken while one of its
# classes is short. "plain" takes what is left.
QUOTAS = {
    "tetrahedral": 700,
    "cis/trans": 450,
    "charged": 350,
    "isotope": 200,
    "multi-component": 300,
    "macrocycle": 120,
    "aromatic heterocycle": 600,
    "explicit hydrogens": 100,
    "plain": 400,
}
TOTAL = 3000
MAX_HEAVY_ATOMS = 100
ISOTOPES = {6: 13, 7: 15, 8: 18, 9: 19, 16: 34, 17: 37, 35: 81, 53: 125}


def smiles_sources():
    for path in SMILES_FILES:
        with open(os.path.join(RDKIT_DATA, path)) as stream:
            for line in stream:
                for field in line.replace(",", " ").split()[:2]:
                    mol = Chem.MolFromSmiles(field.strip('"'))
                    if mol is not None and mol.GetNumAtoms():
                        yield mol
                        break
    for path, columns in CSV_FILES.items():
        with open(os.path.join(RDKIT_DATA, path)) as stream:
            for row in csv.DictReader(stream):
                for column in columns:
                    mol = Chem.MolFromSmiles(row[column]) if row[column] else None
                    if mol is not None and mol.GetNumAtoms():
                        yield mol
    for path in SD_FILES:
        for mol in Chem.SDMolSupplier(os.path.join(RDKIT_DATA, path)):
            if mol is not None and mol.GetNumAtoms():
                yield Chem.MolFromSmiles(Chem.MolToSmiles(mol))


def usable(mol):
    return (mol is not None and 0 < mol.GetNumHeavyAtoms() <= MAX_HEAVY_ATOMS and
            all(1 <= atom.GetAtomicNum() <= 54 and atom.GetNumRadicalElectrons() == 0
                for atom in mol.GetAtoms()))


def random_stereoisomer(mol, rng):
    """One random isomer over the stereo the molecule leaves open, or None when none is open."""
    options = StereoEnumerationOptions(onlyUnassigned=True, maxIsomers=1,
                                       rand=rng.randrange(1 << 30))
    isomers = list(EnumerateStereoisomers(mol, options=options))
    if not isomers:
        return None
    isomer = Chem.MolFromSmiles(Chem.MolToSmiles(isomers[0]))
    if isomer is None or Chem.MolToSmiles(isomer) == Chem.MolToSmiles(mol):
        return None
    return isomer


def with_isotope(mol, rng):
    edit = Chem.RWMol(mol)
    if rng.random() < 0.4:
        carbons = [a.GetIdx() for a in edit.GetAtoms() if a.GetAtomicNum() == 6 and
                   a.GetTotalNumHs() > 0]
        if not carbons:
            return None
        deuterium = Chem.Atom(1)
        deuterium.SetIsotope(2)
        index = edit.AddAtom(deuterium)
        edit.AddBond(rng.choice(carbons), index, Chem.BondType.SINGLE)
    else:
        atoms = [a for a in edit.GetAtoms() if a.GetAtomicNum() in ISOTOPES]
        if not atoms:
            return None
        atom = rng.choice(atoms)
        atom.SetIsotope(ISOTOPES[atom.GetAtomicNum()])
    try:
        Chem.SanitizeMol(edit)
    except Exception:
        return None
    return Chem.MolFromSmiles(Chem.MolToSmiles(edit))


def with_macrocycle(mol, rng):
    """A ring of 12 or more atoms closed between two far-apart chain carbons with hydrogens."""
    distances = Chem.GetDistanceMatrix(mol)
    ends = [a.GetIdx() for a in mol.GetAtoms() if a.GetAtomicNum() == 6 and
            a.GetTotalNumHs() > 0 and not a.GetIsAromatic()]
    pairs = [(i, j) for i in ends for j in ends if i < j and 11 <= distances[i][j] < 60]
    if not pairs:
        return None
    i, j = rng.choice(pairs)
    edit = Chem.RWMol(mol)
    edit.AddBond(i, j, Chem.BondType.SINGLE)
    try:
        Chem.SanitizeMol(edit)
    except Exception:
        return None
    return Chem.MolFromSmiles(Chem.MolToSmiles(edit))


def joined(mol, other):
    return Chem.MolFromSmiles(Chem.MolToSmiles(mol) + "." + Chem.MolToSmiles(other))


def classes(mol, explicit_hydrogens):
    found = set()
    if any(a.GetChiralTag() != Chem.ChiralType.CHI_UNSPECIFIED for a in mol.GetAtoms()):
        found.add("tetrahedral")
    if any(b.GetStereo() != Chem.BondStereo.STEREONONE for b in mol.GetBonds()):
        found.add("cis/trans")
    if any(a.GetFormalCharge() for a in mol.GetAtoms()):
        found.add("charged")
    if any(a.GetIsotope() for a in mol.GetAtoms()):
        found.add("isotope")
    if len(Chem.GetMolFrags(mol)) > 1:
        found.add("multi-component")
    if any(len(ring) >= 12 for ring in mol.GetRingInfo().AtomRings()):
        found.add("macrocycle")
    if any(a.GetIsAromatic() and a.GetAtomicNum() != 6 for a in mol.GetAtoms()):
        found.add("aromatic heterocycle")
    if explicit_hydrogens:
        found.add("explicit hydrogens")
    return found or {"plain"}


def input_text(mol, rng, explicit_hydrogens):
    """The molecule as the oracle reads it: canonical, renumbered, or renumbered in Kekule form."""
    if explicit_hydrogens:
        mol = Chem.AddHs(mol)
    style = rng.random()
    if style < 0.3 and not explicit_hydrogens:
        return Chem.MolToSmiles(mol)
    order = list(range(mol.GetNumAtoms()))
    rng.shuffle(order)
    renumbered = Chem.RenumberAtoms(mol, order)
    if style < 0.7:
        return Chem.MolToSmiles(renumbered, canonical=False)
    kekule = Chem.Mol(renumbered)
    Chem.Kekulize(kekule, clearAromaticFlags=True)
    return Chem.MolToSmiles(kekule, canonical=False, kekuleSmiles=True)


def candidates(pool, rng):
    """The source molecules and the variants made from them, in seeded random order."""
    for mol in pool:
        yield mol, False
        roll = rng.random()
        if roll < 0.35:
            variant = random_stereoisomer(mol, rng)
        elif roll < 0.45:
            variant = with_isotope(mol, rng)
        elif roll < 0.50:
            variant = with_macrocycle(mol, rng)
        elif roll < 0.55:
            variant = joined(mol, mol if rng.random() < 0.3 else rng.choice(pool))
        else:
            variant = None
        if variant is not None:
            yield variant, False
        if rng.random() < 0.04:
            yield mol, True


def main():
    rng = random.Random(SEED)
    pool = [mol for mol in smiles_sources() if usable(mol)]
    rng.shuffle(pool)
    counts = {name: 0 for name in QUOTAS}
    seen = set()
    lines = []
    for mol, explicit_hydrogens in candidates(pool, rng):
        if len(lines) == TOTAL:
            break
        if not usable(mol):
            continue
        found = classes(mol, explicit_hydrogens)
        if all(counts[name] >= QUOTAS[name] for name in found):
            continue
        text = input_text(mol, rng, explicit_hydrogens)
        key = (Chem.MolToSmiles(mol), explicit_hydrogens)
        canonical = Chem.CanonSmiles(text)
        if key in seen or canonical != Chem.MolToSmiles(mol):
            continue
        seen.add(key)
        for name in found:
            counts[name] += 1
        lines.append("%s\t%s\n" % (text, canonical))
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "corpus.smi"), "w") as out:
        out.writelines(lines)
    for name, count in counts.items():
        print("%s: %d" % (name, count))
    print("%d molecules" % len(lines))


if __name__ == "__main__":
    main()
