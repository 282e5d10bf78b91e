#!/usr/bin/python3
"""Writes the bundled example Maestro files that `make demo` reads:
    maestro/small_molecules.mae    four molecules with hydrogens and 3D coordinates
    maestro/heavy_atoms.maegz      three molecules without hydrogens, gzip-compressed: the reader's
                                   implicit-hydrogen step completes their formulas
Coordinates come from RDKit's ETKDG with a fixed seed, so the files only change when this script
does. Run with /usr/bin/python3 (Debian's, which has RDKit) from any folder.
"""
import gzip
import os

from rdkit import Chem
from rdkit.Chem import AllChem

HERE = os.path.dirname(os.path.abspath(__file__))
SEED = 20261215

WITH_HYDROGENS = [
    ("ethanol", "CCO"),
    ("aspirin", "CC(=O)Oc1ccccc1C(=O)O"),
    ("caffeine", "Cn1cnc2c1c(=O)n(C)c(=O)n2C"),
    ("glycine zwitterion", "[NH3+]CC(=O)[O-]"),
]
HEAVY_ATOMS_ONLY = [
    ("benzene", "c1ccccc1"),
    ("paracetamol", "CC(=O)Nc1ccc(O)cc1"),
    ("acetate", "CC(=O)[O-]"),
]


def quoted(text):
    return '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')


def entry(title, smiles, hydrogens):
    mol = Chem.MolFromSmiles(smiles)
    mol = Chem.AddHs(mol)
    AllChem.EmbedMolecule(mol, randomSeed=SEED)
    if not hydrogens:
        mol = Chem.RemoveHs(mol)
    Chem.Kekulize(mol, clearAromaticFlags=True)
    positions = mol.GetConformer().GetPositions()
    lines = ["", "f_m_ct {", "  s_m_title", "  :::", "  " + quoted(title),
             "  m_atom[%d] {" % mol.GetNumAtoms(), "    # First column is atom index #",
             "    i_m_atomic_number", "    r_m_x_coord", "    r_m_y_coord", "    r_m_z_coord",
             "    i_m_formal_charge", "    :::"]
    for atom, (x, y, z) in zip(mol.GetAtoms(), positions):
        lines.append("    %d %d %.6f %.6f %.6f %d" % (atom.GetIdx() + 1, atom.GetAtomicNum(), x, y,
                                                     z, atom.GetFormalCharge()))
    lines += ["    :::", "  }", "  m_bond[%d] {" % mol.GetNumBonds(),
              "    # First column is bond index #", "    i_m_from", "    i_m_to", "    i_m_order",
              "    :::"]
    for bond in mol.GetBonds():
        lines.append("    %d %d %d %d" % (bond.GetIdx() + 1, bond.GetBeginAtomIdx() + 1,
                                          bond.GetEndAtomIdx() + 1, int(bond.GetBondTypeAsDouble())))
    lines += ["    :::", "  }", "}"]
    return "\n".join(lines) + "\n"


def text(molecules, hydrogens):
    head = "{\n  s_m_m2io_version\n  :::\n  2.0.0\n}\n"
    return head + "".join(entry(title, smiles, hydrogens) for title, smiles in molecules)


def main():
    folder = os.path.join(HERE, "maestro")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "small_molecules.mae"), "w", encoding="ascii") as out:
        out.write(text(WITH_HYDROGENS, True))
    # mtime 0 keeps the compressed bytes the same from run to run.
    with open(os.path.join(folder, "heavy_atoms.maegz"), "wb") as raw:
        with gzip.GzipFile(filename="", mode="wb", fileobj=raw, mtime=0) as out:
            out.write(text(HEAVY_ATOMS_ONLY, False).encode("ascii"))


if __name__ == "__main__":
    main()
