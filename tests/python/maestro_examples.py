"""The bundled example Maestro files and small helpers the reader and writer tests share."""

import pathlib

from quorvane import qzchem, qzmaestro

REPO = pathlib.Path(__file__).resolve().parents[2]
SMALL_MOLECULES = str(REPO / "examples" / "maestro" / "small_molecules.mae")
HEAVY_ATOMS = str(REPO / "examples" / "maestro" / "heavy_atoms.maegz")

# Titles, atom and bond counts of the entries of small_molecules.mae, as its text states them
# (the m_atom[N] and m_bond[N] headers), and the titles of heavy_atoms.maegz.
SMALL_MOLECULE_ENTRIES = [("ethanol", 9, 8), ("aspirin", 21, 21), ("caffeine", 24, 25),
                          ("glycine zwitterion", 10, 9)]
HEAVY_ATOM_TITLES = ["benzene", "paracetamol", "acetate"]


def read_records(file_name):
    """Every entry of the file as a MaestroMol, read with MaestroReader."""
    reader = qzmaestro.MaestroReader(file_name)
    records = []
    while True:
        record = qzmaestro.MaestroMol()
        if not reader.Read(record):
            return records
        records.append(record)


def read_molecules(reader):
    """The molecules a reader (QZMaestroReader) still has, one new QZGraphMol per entry."""
    molecules = []
    while True:
        mol = qzchem.QZGraphMol()
        if not reader.Read(mol):
            return molecules
        molecules.append(mol)


def record_summary(records):
    return [(r.title, r.NumAtoms(), r.NumBonds()) for r in records]


def record_content(record):
    """The record's text form with each bond as an unordered atom pair: the writer puts the lower
    atom index first."""
    lines = record.ToString().split("\n")
    bonds = []
    for line in lines:
        if line.startswith("  Bond "):
            ends, order = line.split(": ")[1].split(" ")
            first, second = sorted(int(i) for i in ends.split("-"))
            bonds.append((first, second, order))
    return [line for line in lines if not line.startswith("  Bond ")], bonds


# One small complex per entry: an alanine (5 atoms, chain A), a ligand flagged by the
# "i_psp_ligand_atom" column (3 atoms, residue LIG), one water (HOH) and one haem iron (HEM, a
# cofactor residue name). Rows: element, x, y, z, residue name, residue number, atom name, ligand.
COMPLEX_ATOMS = [
    (7, 0.000, 0.000, 0.000, "ALA", 1, "N", 0),
    (6, 1.458, 0.000, 0.000, "ALA", 1, "CA", 0),
    (6, 2.009, 1.420, 0.000, "ALA", 1, "C", 0),
    (8, 1.251, 2.390, 0.000, "ALA", 1, "O", 0),
    (6, 1.988, -0.773, -1.199, "ALA", 1, "CB", 0),
    (6, 6.000, 0.000, 0.000, "LIG", 900, "C1", 1),
    (6, 7.520, 0.000, 0.000, "LIG", 900, "C2", 1),
    (8, 8.020, 1.300, 0.000, "LIG", 900, "O1", 1),
    (8, 0.000, 9.000, 0.000, "HOH", 901, "O", 0),
    (26, -9.000, 0.000, 0.000, "HEM", 902, "FE", 0),
]
COMPLEX_BONDS = [(1, 2, 1), (2, 3, 1), (3, 4, 2), (2, 5, 1), (6, 7, 1), (7, 8, 1)]
# Atom counts of the parts the default predicates make.
COMPLEX_PARTS = {"protein": 5, "ligand": 3, "solvent": 1, "cofactor": 1}


def complex_text(titles):
    """A Maestro text with one COMPLEX_ATOMS entry per title."""
    blocks = ['{\n  s_m_m2io_version\n  :::\n  2.0.0\n}\n']
    for title in titles:
        rows = "".join('    %d %d %.3f %.3f %.3f "%s" %d A "%s" %d\n' % ((i + 1,) + atom)
                       for i, atom in enumerate(COMPLEX_ATOMS))
        bonds = "".join("    %d %d %d %d\n" % ((i + 1,) + bond)
                        for i, bond in enumerate(COMPLEX_BONDS))
        blocks.append(
            'f_m_ct {\n  s_m_title\n  :::\n  "%s"\n'
            '  m_atom[%d] {\n    # First column is atom index #\n'
            '    i_m_atomic_number\n    r_m_x_coord\n    r_m_y_coord\n    r_m_z_coord\n'
            '    s_m_pdb_residue_name\n    i_m_residue_number\n    s_m_chain_name\n'
            '    s_m_pdb_atom_name\n    i_psp_ligand_atom\n    :::\n%s    :::\n  }\n'
            '  m_bond[%d] {\n    # First column is bond index #\n'
            '    i_m_from\n    i_m_to\n    i_m_order\n    :::\n%s    :::\n  }\n}\n'
            % (title, len(COMPLEX_ATOMS), rows, len(COMPLEX_BONDS), bonds))
    return "\n".join(blocks)


def write_complex_file(folder, titles=("complex one", "complex two")):
    path = folder / "complex.mae"
    path.write_text(complex_text(titles))
    return str(path)
