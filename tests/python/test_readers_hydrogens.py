"""Hydrogen counts and formal charges of the default molecule read (QZMaestroReader with its default
configuration) against RDKit's MaeMolSupplier, which keeps what a file writes: a corpus of RDKit
molecules with every hydrogen explicit, written as Maestro entries at test time, and the real
Maestro files, whose differences are listed with their reasons. Entries without any hydrogen atom
that state no charges still get the near-neutral-pH model."""

import collections
import importlib.util
import pathlib

import pytest

from quorvane import qzchem, qzmaestro

from maestro_examples import read_molecules
from rdkit_peer import in_peer_process

# RDKit reads in a process of its own (rdkit_peer), so it is only looked for here.
if importlib.util.find_spec("rdkit") is None:
    pytest.skip("RDKit is not installed", allow_module_level=True)

REPO = pathlib.Path(__file__).resolve().parents[2]
CORPUS = REPO / "tests" / "data" / "chem" / "smiles" / "corpus.smi"


def maestro_record(title, table):
    """The record of one molecule of rdkit_peer.hydrogen_corpus_tables."""
    atoms, bonds = table
    record = qzmaestro.MaestroMol()
    record.title = title
    for atomic_number, formal_charge, x, y, z in atoms:
        atom = qzmaestro.MaestroAtom()
        atom.atomic_number = atomic_number
        atom.formal_charge = formal_charge
        atom.x, atom.y, atom.z = x, y, z
        record.atoms.append(atom)
    for begin, end, order in bonds:
        bond = qzmaestro.MaestroBond()
        bond.atom1_index = begin
        bond.atom2_index = end
        bond.order = order
        record.bonds.append(bond)
    return record


@pytest.fixture(scope="module")
def corpus_file(tmp_path_factory):
    """The corpus written with our own writer, one entry per molecule titled by its position."""
    path = str(tmp_path_factory.mktemp("corpus") / "corpus.mae")
    writer = qzmaestro.MaestroWriter(path)
    for index, table in enumerate(in_peer_process("hydrogen_corpus_tables", str(CORPUS))):
        writer.Write(maestro_record(str(index), table))
    writer.Close()
    return path


def our_entries(path):
    """Per entry: whether it has hydrogen atoms, and each atom's element, hydrogen count and
    formal charge after the default read."""
    entries = []
    for mol in read_molecules(qzmaestro.QZMaestroReader(path)):
        atoms = [(atom.GetAtomicNum(), atom.GetTotalHCount(), atom.GetFormalCharge())
                 for atom in mol.GetAtoms()]
        entries.append((any(atom[0] == 1 for atom in atoms), atoms))
    return entries


def differences(path, rdkit_readings=None):
    """The atoms where the default read and RDKit differ, counted by (entry kind, element, RDKit's
    hydrogens and charge, ours); the entry kind is "hydrogens" for entries with hydrogen atoms, else
    "heavy atoms". Entries that RDKit refuses to sanitize are compared with its unsanitized read,
    and their number is returned as well. rdkit_readings, when given, is rdkit_peer.mae_entries's
    reading of the file."""
    sanitized, unsanitized = rdkit_readings or in_peer_process("mae_entries", [path])[0]
    ours = our_entries(path)
    assert len(ours) == len(sanitized) == len(unsanitized)
    found, refused = collections.Counter(), 0
    for their_atoms, raw_atoms, (has_hydrogens, our_atoms) in zip(sanitized, unsanitized, ours):
        if their_atoms is None:
            refused += 1
            their_atoms = raw_atoms
        if their_atoms is None:
            continue  # an entry RDKit cannot build at all (a bad stereo property)
        assert [atom[0] for atom in our_atoms] == [atom[0] for atom in their_atoms]
        kind = "hydrogens" if has_hydrogens else "heavy atoms"
        found.update((kind, their[0], their[1:], our[1:])
                     for their, our in zip(their_atoms, our_atoms) if their != our)
    return found, refused, len(ours)


def test_corpus_with_hydrogens_reads_as_rdkit_reads_it(corpus_file):
    # Every atom of every entry: the same hydrogen count and charge. The corpus holds no radicals
    # (which Maestro files cannot state) and RDKit refuses none of its entries.
    found, refused, entries = differences(corpus_file)
    assert (found, refused) == ({}, 0)
    assert entries > 2500


# The real files with their atoms where the default read and RDKit differ, counted as differences()
# gives them; files not listed read the same. Why they differ, in entries with hydrogen atoms:
# - N with four bonds written uncharged (a guanidinium =N(H)-, a quaternary N) becomes +1. RDKit
#   refuses to sanitize such an entry, and its unsanitized read keeps charge 0.
NH_WITH_FOUR_BONDS = ("hydrogens", 7, (1, 0), (1, 1))
N_WITH_FOUR_BONDS = ("hydrogens", 7, (0, 0), (0, 1))
# - Hydrogen atoms written with charge +1 (these force-field test files write +1 on every atom):
#   RDKit refuses to sanitize them, and its unsanitized valence model gives each hydrogen atom a
#   hydrogen of its own; hydrogen atoms get none here.
POSITIVE_H = ("hydrogens", 1, (1, 1), (0, 1))
# In heavy-atom entries that state no charges (no "i_m_formal_charge" column), the
# near-neutral-pH model, which RDKit does not apply:
ACID_OXYGEN = ("heavy atoms", 8, (1, 0), (0, -1))
# In heavy-atom entries that state their charges, which both readings keep:
# - a P with four single bonds stated uncharged (a phosphonium of the file) keeps its four bonds,
#   where RDKit fills valence 5 with a hydrogen
P_WITH_FOUR_BONDS = ("heavy atoms", 15, (1, 0), (0, 0))
REAL_FILE_DIFFERENCES = {
    "4A9C_chainA_46.mae": {NH_WITH_FOUR_BONDS: 2},
    "NCI_aids_few.mae": {ACID_OXYGEN: 12},
    "NCI_aids_few.maegz": {ACID_OXYGEN: 12},
    "PC32699.mae": {N_WITH_FOUR_BONDS: 1},
    "alchemical_restraint.mae": {POSITIVE_H: 8},
    "noFused1.mae": {NH_WITH_FOUR_BONDS: 1},
    "tip5p.mae": {POSITIVE_H: 1536},
    "zinc.leads.500.q.mae": {P_WITH_FOUR_BONDS: 1},
}
# Files that maeparser reads (RDKit links the same version): the others stop it with a parse error.
REAL_FILES = ["1kv1.maegz", "4A9C_chainA_46.mae", "NCI_aids_few.mae", "NCI_aids_few.maegz",
              "PC2777373.mae", "PC32699.mae", "alchemical_restraint.mae", "benzene.mae",
              "boron.mae", "colzuy.mae.gz", "kanzoo.mae.gz", "knot.mae", "m2io_at_end.mae",
              "maereader.mae", "maereader.maegz", "noFused1.mae", "pegm.mae", "props_test.mae",
              "stereochem.mae", "struct.mae", "test.mae", "test2.maegz", "tip5p.mae", "two.mae",
              "zinc.leads.500.q.mae"]


@pytest.fixture(scope="module")
def real_file_readings(real_data):
    """RDKit's readings of every file of REAL_FILES, by name, from one peer process."""
    paths = [str(real_data / "mae" / name) for name in REAL_FILES]
    return dict(zip(REAL_FILES, in_peer_process("mae_entries", paths)))


@pytest.mark.parametrize("name", REAL_FILES)
def test_real_files_read_as_rdkit_reads_them_but_for_listed_reasons(real_data, real_file_readings,
                                                                     name):
    found, _, _ = differences(str(real_data / "mae" / name), real_file_readings[name])
    assert dict(found) == REAL_FILE_DIFFERENCES.get(name, {})


# Heavy-atom entries read through the Maestro reader. One that states neither hydrogens nor charges
# (no "i_m_formal_charge" column) gets the near-neutral-pH model: amines and amidines one hydrogen
# more and a positive charge, bare acid oxygens none and a negative charge. One that states its
# charges keeps them, zeros included, and each atom gets the hydrogens of its charged state.
HEAVY_ATOM_ENTRIES = [
    # name, elements, file charges (None: no charge column), bonds (0-based, order), hydrogens,
    # charges afterwards
    ("ammonia as a bare N", [7], None, [], [4], [1]),
    ("trimethylamine", [7, 6, 6, 6], None, [(0, 1, 1), (0, 2, 1), (0, 3, 1)],
     [1, 3, 3, 3], [1, 0, 0, 0]),
    ("N-methylacetamide", [6, 6, 8, 7, 6], None, [(0, 1, 1), (1, 2, 2), (1, 3, 1), (3, 4, 1)],
     [3, 0, 0, 1, 3], [0] * 5),
    ("acetic acid", [6, 6, 8, 8], None, [(0, 1, 1), (1, 2, 2), (1, 3, 1)],
     [3, 0, 0, 0], [0, 0, 0, -1]),
    ("acetamidine", [6, 6, 7, 7], None, [(0, 1, 1), (1, 2, 2), (1, 3, 1)],
     [3, 0, 2, 2], [0, 0, 1, 0]),
    ("water oxygen", [8], None, [], [2], [0]),
    ("bare Fe, residue name not given", [26], None, [], [0], [2]),
    ("ammonia stating charge 0: neutral", [7], [0], [], [3], [0]),
    ("trimethylamine stating its charges: not protonated", [7, 6, 6, 6], [0] * 4,
     [(0, 1, 1), (0, 2, 1), (0, 3, 1)], [0, 3, 3, 3], [0] * 4),
    ("acetic acid stating its charges: the acid keeps its hydrogen", [6, 6, 8, 8], [0] * 4,
     [(0, 1, 1), (1, 2, 2), (1, 3, 1)], [3, 0, 0, 1], [0] * 4),
    ("bare Fe stating charge 0: kept", [26], [0], [], [0], [0]),
    ("methoxide written -1: its own state, not the neutral count", [6, 8], [0, -1], [(0, 1, 1)],
     [3, 0], [0, -1]),
    ("a charge the file gives is kept where the valence disagrees", [7, 6, 6, 6, 6],
     [-1] + [0] * 4, [(0, 1, 1), (0, 2, 1), (0, 3, 1), (0, 4, 1)], [0, 3, 3, 3, 3], [-1] + [0] * 4),
    ("pyridinium written +1: one hydrogen on the nitrogen", [7, 6, 6, 6, 6, 6], [1] + [0] * 5,
     [(0, 1, 2), (1, 2, 1), (2, 3, 2), (3, 4, 1), (4, 5, 2), (5, 0, 1)], [1] * 6, [1] + [0] * 5),
]


def heavy_atom_entry_block(name, elements, charges, bonds):
    """One f_m_ct block written by hand: our writer always writes the charge column."""
    columns = ["i_m_atomic_number", "r_m_x_coord", "r_m_y_coord", "r_m_z_coord"]
    if charges is not None:
        columns.append("i_m_formal_charge")
    lines = ["f_m_ct {", "  s_m_title", "  :::", f'  "{name}"', f"  m_atom[{len(elements)}] {{"]
    lines += [f"    {column}" for column in columns] + ["    :::"]
    for index, element in enumerate(elements):
        charge = "" if charges is None else f" {charges[index]}"
        lines.append(f"    {index + 1} {element} {1.5 * index} 0.0 0.0{charge}")
    lines += ["    :::", "  }"]
    if bonds:
        lines += [f"  m_bond[{len(bonds)}] {{", "    i_m_from", "    i_m_to", "    i_m_order",
                  "    :::"]
        # Lower atom first: RDKit's reader takes a row from the higher atom for a bond listed twice.
        lines += [f"    {number} {min(first, second) + 1} {max(first, second) + 1} {order}"
                  for number, (first, second, order) in enumerate(bonds, start=1)]
        lines += ["    :::", "  }"]
    return "\n".join(lines + ["}", "", ""])


def write_heavy_atom_entries(path, rows):
    header = "{\n  s_m_m2io_version\n  :::\n  2.0.0\n}\n\n"
    text = header + "".join(heavy_atom_entry_block(*row[:4]) for row in rows)
    path.write_text(text, encoding="utf-8")
    return str(path)


@pytest.mark.parametrize("name,elements,charges,bonds,hydrogens,expected", HEAVY_ATOM_ENTRIES,
                         ids=[row[0] for row in HEAVY_ATOM_ENTRIES])
def test_heavy_atom_entries_get_the_near_neutral_model_unless_they_state_charges(
        tmp_path, name, elements, charges, bonds, hydrogens, expected):
    path = write_heavy_atom_entries(tmp_path / "heavy.mae", [(name, elements, charges, bonds)])
    mol = qzchem.QZGraphMol()
    assert qzmaestro.QZMaestroReader(path).Read(mol)
    assert [atom.GetImplicitHCount() for atom in mol.GetAtoms()] == hydrogens
    assert [atom.GetFormalCharge() for atom in mol.GetAtoms()] == expected


def test_heavy_atom_entries_stating_charges_read_as_rdkit_reads_them(tmp_path):
    # RDKit's MaeMolSupplier keeps what a file writes: where an entry states its charges, ours and
    # RDKit's hydrogens and charges agree. It refuses three entries: the four-bonded N- (whose
    # unsanitized read agrees as well), and the bare N and Fe, which have no bond table.
    stated = [row for row in HEAVY_ATOM_ENTRIES if row[2] is not None]
    found, refused, entries = differences(write_heavy_atom_entries(tmp_path / "stated.mae", stated))
    assert (dict(found), refused, entries) == ({}, 3, len(stated))
