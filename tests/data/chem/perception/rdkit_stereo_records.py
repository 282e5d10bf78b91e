"""Records of stereo cases embedded in 3D by RDKit, with every hydrogen an atom, and their writing
as SD files: shared by the stereo fixture generators beside this file.

A record's name is the case name the tests look up. Its parities are those RDKit derives from the
coordinates (AssignStereochemistryFrom3D), so the parities and the geometry agree; the data item
"smiles" holds the input, whose stereo only chooses which isomer is embedded, and "rdkit_from3d"
RDKit's canonical isomeric SMILES of that perception, as the generator reads it back."""
from rdkit import Chem

from rdkit_smiles_sources import embedded


def stereo_record(name, smiles, from3d_smiles):
    """The embedded molecule of smiles, named; from3d_smiles(mol) gives its "rdkit_from3d" item."""
    mol = embedded(Chem.MolFromSmiles(smiles))
    if mol is None:
        raise SystemExit("cannot embed %s" % name)
    Chem.AssignStereochemistryFrom3D(mol)
    mol.SetProp("_Name", name)
    mol.SetProp("smiles", smiles)
    mol.SetProp("rdkit_from3d", from3d_smiles(mol))
    return mol


def write_records(path, records, v3000):
    writer = Chem.SDWriter(path)
    writer.SetForceV3000(v3000)
    for mol in records:
        writer.write(mol)
    writer.close()
