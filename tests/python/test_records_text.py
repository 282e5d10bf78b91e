"""MaestroMol NumAtoms, NumBonds and ToString, compared with an independent rendering of the
record's text form: a heading with the counts, one line per atom and per bond, doubles in the
general six-digit form ("%g")."""

import pytest

from quorvane import _qzmaestro
from quorvane.qzmaestro import MaestroAtom, MaestroBond, MaestroMol


def expected_text(mol, isotopes=None, partial_charges=None):
    """The text form rebuilt from what Python reads of the record; isotopes and partial charges
    (not visible from Python) are given per atom index."""
    isotopes = isotopes or {}
    partial_charges = partial_charges or {}
    lines = ['MaestroMol(title="%s", atoms=%d, bonds=%d, ct_properties=%d)'
             % (mol.title, len(mol.atoms), len(mol.bonds), len(mol.ct_properties))]
    for i in range(len(mol.atoms)):
        atom = mol.atoms[i]
        line = '  Atom %d: Z=%d (%g, %g, %g) name="%s" res=%s:%d:%s' % (
            i, atom.atomic_number, atom.x, atom.y, atom.z, atom.atom_name, atom.residue_name,
            atom.residue_number, atom.chain_id)
        if i in isotopes:
            line += " isotope=%d" % isotopes[i]
        if i in partial_charges:
            line += " partial_charge=%g" % partial_charges[i]
        if len(atom.properties):
            line += " [%d props]" % len(atom.properties)
        lines.append(line)
    for i in range(len(mol.bonds)):
        bond = mol.bonds[i]
        lines.append("  Bond %d: %d-%d order=%d" % (i, bond.atom1_index, bond.atom2_index,
                                                     bond.order))
    return "\n".join(lines)


def make_atom(number, xyz, name="", residue=("", 0, ""), properties=None):
    atom = MaestroAtom()
    atom.atomic_number = number
    atom.x, atom.y, atom.z = xyz
    atom.atom_name = name
    atom.residue_name, atom.residue_number, atom.chain_id = residue
    for key, value in (properties or {}).items():
        atom.properties[key] = value
    return atom


def make_bond(first, second, order):
    bond = MaestroBond()
    bond.atom1_index, bond.atom2_index, bond.order = first, second, order
    return bond


def test_empty_record():
    mol = MaestroMol()
    assert mol.ToString() == 'MaestroMol(title="", atoms=0, bonds=0, ct_properties=0)'
    assert (mol.NumAtoms(), mol.NumBonds()) == (0, 0)


# Coordinates chosen for the general form's corners: whole numbers, negative zero, tiny and huge
# magnitudes (exponent form), rounding to six digits, infinity.
COORDINATES = [(0.0, 1.0, -2.5), (-0.0, 1e-7, 123456789.0), (1.0 / 3.0, -1234567.0, 0.1),
               (float("inf"), -float("inf"), 99999.95)]


def test_text_form_matches_independent_rendering():
    mol = MaestroMol()
    mol.title = "ethanol \u00e9 \"quoted\""
    mol.ct_properties["s_m_entry_name"] = "e1"
    mol.ct_properties["i_m_ct_format"] = "2"
    mol.atoms.append(make_atom(6, COORDINATES[0], "C1", ("LIG", 1, "A")))
    mol.atoms.append(make_atom(6, COORDINATES[1], " C2 ", ("LIG", -3, "")))
    mol.atoms.append(make_atom(8, COORDINATES[2], "O\u00e9", ("HOH", 2147483647, "Z"),
                               {"s_m_label": "x", "i_m_tag": "4"}))
    mol.atoms.append(make_atom(0, COORDINATES[3]))
    mol.bonds.append(make_bond(0, 1, 1))
    mol.bonds.append(make_bond(1, 2, 2))
    mol.bonds.append(make_bond(-1, 7, 0))
    text = mol.ToString()
    assert text == expected_text(mol)
    assert text.count("\n") == 4 + 3 and not text.endswith("\n")
    assert (mol.NumAtoms(), mol.NumBonds()) == (4, 3)


def test_counts_follow_the_views():
    mol = MaestroMol()
    for count in range(1, 6):
        mol.atoms.append(make_atom(count, (0.0, 0.0, 0.0)))
        mol.bonds.append(make_bond(0, count - 1, 1))
        assert (mol.NumAtoms(), mol.NumBonds()) == (count, count)
    mol.atoms.clear()
    assert (mol.NumAtoms(), mol.NumBonds()) == (0, 5)


def test_methods_on_bare_wrapper():
    wrapper = _qzmaestro.new_MaestroMol()
    assert _qzmaestro.MaestroMol_NumAtoms(wrapper) == 0
    assert _qzmaestro.MaestroMol_ToString(wrapper).startswith("MaestroMol(title=\"\"")


# One entry: a title that is not UTF-8 (bytes 0xff 0xfe), an atom with isotope and partial charge,
# one without, one bond. Exercises the fields Python cannot reach and the lone-surrogate round trip.
ENTRY = (b'{\n s_m_m2io_version\n :::\n 2.0.0\n}\n\n'
         b'f_m_ct {\n s_m_title\n :::\n "caf\xff\xfe"\n'
         b' m_atom[2] {\n  # First column is atom index #\n'
         b'  i_m_mmod_type\n  r_m_x_coord\n  r_m_y_coord\n  r_m_z_coord\n'
         b'  i_m_atomic_number\n  i_m_isotope\n  r_m_partial_charge\n  :::\n'
         b'  1 3 0.5 0.0 0.0 6 13 -0.25\n'
         b'  2 3 1.5 0.0 0.0 6 0 0.0\n'
         b'  :::\n }\n'
         b' m_bond[1] {\n  # First column is bond index #\n'
         b'  i_m_from\n  i_m_to\n  i_m_order\n  :::\n  1 1 2 1\n  :::\n }\n}\n')


def test_read_record_shows_hidden_fields_and_keeps_raw_bytes(tmp_path):
    if not hasattr(_qzmaestro, "new_MaestroReader"):
        pytest.skip("the record reader is not in this build")
    path = tmp_path / "hidden.mae"
    path.write_bytes(ENTRY)
    mol = MaestroMol()
    reader = _qzmaestro.new_MaestroReader(str(path))
    try:
        assert _qzmaestro.MaestroReader_Read(reader, mol)
    finally:
        _qzmaestro.delete_MaestroReader(reader)
    assert mol.title == "caf\udcff\udcfe"
    assert mol.ToString() == expected_text(mol, isotopes={0: 13}, partial_charges={0: -0.25})
    # The title read back cannot be stored again: it has no strict UTF-8 form.
    with pytest.raises(TypeError) as caught:
        mol.title = mol.title
    assert str(caught.value) == (
        "in method 'MaestroMol_title_set', argument 2 of type 'std::string const &'")
    # Copies carry the hidden fields along.
    copy = MaestroMol()
    copy.atoms = mol.atoms
    assert copy.ToString().splitlines()[1] == mol.ToString().splitlines()[1]
