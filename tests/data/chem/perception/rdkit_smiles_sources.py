"""Drug-like molecules from the SMILES files that RDKit ships under /usr/share/RDKit, read in turn
one line from each file so that every file contributes, and their embedding in 3D: shared by the
fixture generators beside this file."""
import os

from rdkit import Chem
from rdkit.Chem import AllChem

RDKIT_DATA = "/usr/share/RDKit"
SEED = 0x5EED


def read_source(path):
    """Molecules of a SMILES file whose first or second column is the SMILES."""
    with open(os.path.join(RDKIT_DATA, path)) as stream:
        for line in stream:
            for field in line.split()[:2]:
                mol = Chem.MolFromSmiles(field)
                if mol is not None:
                    yield field, path, mol
                    break


def interleaved_pool(sources):
    """(SMILES, source path, molecule), one line of each source in turn."""
    readers = [read_source(path) for path in sources]
    while readers:
        for reader in list(readers):
            entry = next(reader, None)
            if entry is None:
                readers.remove(reader)
            else:
                yield entry


def embedded(mol):
    """The molecule with hydrogens and one relaxed conformer, or None when embedding fails."""
    with_h = Chem.AddHs(mol)
    params = AllChem.ETKDGv3()
    params.randomSeed = SEED
    if AllChem.EmbedMolecule(with_h, params) != 0:
        return None
    if AllChem.MMFFHasAllMoleculeParams(with_h):
        AllChem.MMFFOptimizeMolecule(with_h, maxIters=2000)
    else:
        AllChem.UFFOptimizeMolecule(with_h, maxIters=2000)
    return with_h
