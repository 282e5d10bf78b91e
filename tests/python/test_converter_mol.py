"""MolConverter through Python: construction and settings, the two conversion directions on
molecules of the toolkit module, typed properties under the tag style, connectivity perception,
the bad-bond error, and the argument checks of both conversions."""

import struct
import sys

import pytest

from quorvane import _qzmaestro
from quorvane import qzchem as qc
from quorvane import qzmaestro as qm
from quorvane.qzmaestro import MaestroMol, MolConverter

CONSTRUCTOR_PROTOTYPES = (
    "QZMaestro::MolConverter::MolConverter()",
    "QZMaestro::MolConverter::MolConverter(QZMaestro::QZMaestroTag,QZMaestro::QZMaestroPerception)",
    "QZMaestro::MolConverter::MolConverter(QZMaestro::QZMaestroTag)",
)

# Ethanol's heavy atoms: C-C 1.513 A and C-O 1.425 A apart, the two ends 2.39 A apart.
ETHANOL = [
    (6, "C1", (-1.2, 0.0, 0.1)),
    (6, "C2", (0.3, 0.0, -0.1)),
    (8, "O3", (0.8, 1.3, 0.2)),
]


def float32(value):
    """The single-precision value nearest to value, as the molecule stores coordinates."""
    return struct.unpack("f", struct.pack("f", value))[0]


def ethanol(with_bonds=True):
    mol = qc.QZGraphMol()
    mol.SetTitle("ethanol")
    atoms = []
    for number, name, xyz in ETHANOL:
        atom = mol.NewAtom(number)
        atom.SetName(name)
        atom.SetCoords(xyz)
        atoms.append(atom)
    atoms[2].SetFormalCharge(-1)
    if with_bonds:
        mol.NewBond(atoms[0], atoms[1], 1)
        mol.NewBond(atoms[1], atoms[2], 1)
    return mol


def to_record(mol, converter=None):
    record = MaestroMol()
    (converter or MolConverter()).ConvertToMaestro(record, mol)
    return record


def overload_message(function, prototypes):
    return ("Wrong number or type of arguments for overloaded function '%s'.\n"
            "  Possible C/C++ prototypes are:\n" % function
            + "".join("    %s\n" % line for line in prototypes))


# --- Construction and settings -------------------------------------------------------------------


def test_default_converter_uses_all_perception_steps():
    converter = MolConverter()
    assert (converter.GetTagFormat(), converter.GetPerception()) == (qm.TAG_ALL, qm.PERCEPTION_ALL)
    assert converter.GetPerception() == 31
    converter = MolConverter(qm.TAG_NONE)
    assert (converter.GetTagFormat(), converter.GetPerception()) == (qm.TAG_NONE, 31)
    converter = MolConverter(qm.TAG_NAME, qm.PERCEPTION_RINGS)
    assert (converter.GetTagFormat(), converter.GetPerception()) == (qm.TAG_NAME, qm.PERCEPTION_RINGS)


@pytest.mark.parametrize("args", [(1.0,), ("7",), (2 ** 31,), (7, None), (7, -2 ** 31 - 1)])
def test_constructor_refusals(args):
    with pytest.raises(TypeError) as info:
        MolConverter(*args)
    assert str(info.value) == overload_message("new_MolConverter", CONSTRUCTOR_PROTOTYPES)


def test_constructor_too_many_arguments():
    with pytest.raises(TypeError) as info:
        MolConverter(7, 31, 0)
    assert str(info.value) == (
        "new_MolConverter expected at most 2 arguments, got 3\nAdditional information:\n"
        + overload_message("new_MolConverter", CONSTRUCTOR_PROTOTYPES))


@pytest.mark.parametrize("setter, getter, type_text", [
    ("SetTagFormat", "GetTagFormat", "QZMaestro::QZMaestroTag"),
    ("SetPerception", "GetPerception", "QZMaestro::QZMaestroPerception"),
])
def test_setters(setter, getter, type_text):
    converter = MolConverter()
    for value, stored in ((99, 99), (-1, -1), (True, 1), (0, 0)):
        assert getattr(converter, setter)(value) is None
        assert getattr(converter, getter)() == stored
    message = "in method 'MolConverter_%s', argument 2 of type '%s'" % (setter, type_text)
    for value, error in ((2 ** 31, OverflowError), (1.5, TypeError), (None, TypeError)):
        with pytest.raises(error) as info:
            getattr(converter, setter)(value)
        assert str(info.value) == message
        assert getattr(converter, getter)() == 0


# --- Molecule to record --------------------------------------------------------------------------


def test_convert_to_maestro():
    record = to_record(ethanol())
    assert (record.title, record.NumAtoms(), record.NumBonds()) == ("ethanol", 3, 2)
    for atom, (number, name, xyz) in zip(record.atoms, ETHANOL):
        assert (atom.atomic_number, atom.atom_name) == (number, name)
        assert (atom.x, atom.y, atom.z) == tuple(float32(v) for v in xyz)
        # An atom without a residue record gets the default residue.
        assert (atom.residue_name, atom.residue_number) == ("UNL", 1)
        assert not atom.is_ligand_atom
    assert [a.formal_charge for a in record.atoms] == [0, 0, -1]
    assert [a.properties["s_m_color_rgb"] for a in record.atoms] == ["808080", "808080", "FF2E2E"]
    assert [(b.atom1_index, b.atom2_index, b.order) for b in record.bonds] == [(0, 1, 1), (1, 2, 1)]


def test_sd_data_become_entry_properties():
    mol = ethanol()
    qc.QZAddSDData(mol, "energy", "1.5")
    qc.QZAddSDData(mol, "r_m_energy", "2.5")
    qc.QZAddSDData(mol, "m_energy", "x")
    record = to_record(mol)
    assert dict(record.ct_properties.items()) == {
        "s_user_energy": "1.5", "r_m_energy": "2.5", "s_user_m_energy": "x"}


def test_convert_to_maestro_replaces_the_record():
    record = to_record(ethanol())
    record.ct_properties["s_m_old"] = "old"
    empty = qc.QZGraphMol()
    empty.SetTitle("empty")
    MolConverter().ConvertToMaestro(record, empty)
    assert (record.title, record.NumAtoms(), record.NumBonds()) == ("empty", 0, 0)
    assert len(record.ct_properties) == 0


def test_element_views_of_a_refilled_record_are_retired():
    record = to_record(ethanol())
    atom_view = record.atoms[2]
    bond_view = record.bonds[0]
    assert atom_view.atomic_number == 8
    MolConverter().ConvertToMaestro(record, ethanol())
    # The record now holds new elements; the old views refuse use instead of reading freed memory.
    with pytest.raises(TypeError):
        atom_view.atomic_number
    with pytest.raises(TypeError):
        bond_view.order
    assert record.atoms[2].atomic_number == 8


# --- Record to molecule --------------------------------------------------------------------------


def test_round_trip():
    original = ethanol()
    copy = qc.QZGraphMol()
    MolConverter(qm.TAG_ALL, qm.PERCEPTION_NONE).ConvertToQZ(copy, to_record(original))
    assert (copy.GetTitle(), copy.NumAtoms(), copy.NumBonds()) == ("ethanol", 3, 2)
    for atom, (number, name, xyz) in zip(copy.GetAtoms(), ETHANOL):
        assert (atom.GetAtomicNum(), atom.GetName()) == (number, name)
        assert tuple(atom.GetCoords()) == pytest.approx(xyz, abs=1e-6)
    assert [a.GetFormalCharge() for a in copy.GetAtoms()] == [0, 0, -1]
    assert sorted((b.GetBgnIdx(), b.GetEndIdx(), b.GetOrder()) for b in copy.GetBonds()) == [
        (0, 1, 1), (1, 2, 1)]
    # And back: the same record text.
    assert to_record(copy).ToString() == to_record(original).ToString()


def test_convert_to_qz_replaces_the_molecule():
    target = qc.QZGraphMol()
    for _ in range(5):
        target.NewAtom(1)
    target.SetTitle("old")
    MolConverter(qm.TAG_ALL, qm.PERCEPTION_NONE).ConvertToQZ(target, to_record(ethanol()))
    assert (target.GetTitle(), target.NumAtoms(), target.NumBonds()) == ("ethanol", 3, 2)


@pytest.mark.parametrize("perception, bonds", [
    (qm.PERCEPTION_NONE, 0),
    (qm.PERCEPTION_CONNECTIVITY, 2),
    (qm.PERCEPTION_RINGS, 0),
])
def test_connectivity_perception(perception, bonds):
    record = to_record(ethanol(with_bonds=False))
    mol = qc.QZGraphMol()
    MolConverter(qm.TAG_ALL, perception).ConvertToQZ(mol, record)
    assert (mol.NumAtoms(), mol.NumBonds()) == (3, bonds)
    if bonds:
        assert sorted((b.GetBgnIdx(), b.GetEndIdx()) for b in mol.GetBonds()) == [(0, 1), (1, 2)]


@pytest.mark.parametrize("tags, names", [
    (qm.TAG_ALL, ("i_m_count", "r_m_energy", "s_user_label")),
    (qm.TAG_NAME, ("count", "energy", "label")),
    (qm.TAG_TYPE | qm.TAG_NAME, ("i_count", "r_energy", "s_label")),
])
def test_entry_properties_become_typed_data(tags, names):
    record = to_record(ethanol())
    record.ct_properties["i_m_count"] = "12"
    record.ct_properties["r_m_energy"] = "1.500000"
    record.ct_properties["s_user_label"] = "abc"
    mol = qc.QZGraphMol()
    MolConverter(tags, qm.PERCEPTION_NONE).ConvertToQZ(mol, record)
    assert mol.GetIntData(names[0]) == 12
    assert mol.GetDoubleData(names[1]) == 1.5
    assert mol.GetStringData(names[2]) == "abc"


@pytest.mark.parametrize("tags", [qm.TAG_ALL, qm.TAG_NAME])
def test_entry_properties_become_sd_data_that_come_back(tags):
    """The SD items keep their names whatever the tag style, and come back as the same keys."""
    record = to_record(ethanol())
    record.ct_properties["r_m_energy"] = "1.500000"
    record.ct_properties["s_user_Molecular%20Weight"] = "46.07"
    mol = qc.QZGraphMol()
    MolConverter(tags, qm.PERCEPTION_NONE).ConvertToQZ(mol, record)
    assert list(qc.QZGetSDDataPairs(mol)) == [("r_m_energy", "1.5"),
                                              ("Molecular Weight", "46.07")]
    assert dict(to_record(mol).ct_properties.items()) == {
        "r_m_energy": "1.5", "s_user_Molecular%20Weight": "46.07"}


def test_no_properties_under_tag_none():
    record = to_record(ethanol())
    record.ct_properties["i_m_count"] = "12"
    mol = qc.QZGraphMol()
    MolConverter(qm.TAG_NONE, qm.PERCEPTION_NONE).ConvertToQZ(mol, record)
    assert not mol.HasData("i_m_count")
    assert not any(atom.HasData("s_m_color_rgb") for atom in mol.GetAtoms())


def test_atom_properties_and_ligand_flag():
    record = to_record(ethanol())
    record.atoms[0].is_ligand_atom = True
    record.atoms[1].properties["r_m_charge1"] = "0.250000"
    mol = qc.QZGraphMol()
    MolConverter(qm.TAG_ALL, qm.PERCEPTION_NONE).ConvertToQZ(mol, record)
    first, second, third = mol.GetAtoms()
    assert first.GetBoolData("is_ligand_atom") is True
    assert not second.HasData("is_ligand_atom")
    assert second.GetDoubleData("r_m_charge1") == 0.25
    assert third.GetStringData("s_m_color_rgb") == "FF2E2E"


def test_bond_index_out_of_range():
    record = to_record(ethanol())
    record.bonds[1].atom2_index = 3
    mol = qc.QZGraphMol()
    converter = MolConverter(qm.TAG_ALL, qm.PERCEPTION_NONE)
    with pytest.raises(ValueError) as info:
        converter.ConvertToQZ(mol, record)
    assert str(info.value).startswith("Bond index out of range: atom1=")
    assert str(info.value) == "Bond index out of range: atom1=1 atom2=3 num_atoms=3"
    # Nothing of the entry stays: not the atoms and bond made before the bad bond, nor its title.
    assert (mol.NumAtoms(), mol.NumBonds(), mol.GetTitle()) == (0, 0, "")
    converter.ConvertToQZ(mol, to_record(ethanol()))
    record.bonds[1].atom2_index = -1
    with pytest.raises(ValueError):
        converter.ConvertToQZ(mol, record)
    assert (mol.NumAtoms(), mol.NumBonds()) == (0, 0)


def test_conversions_leave_the_converter_unchanged():
    converter = MolConverter(qm.TAG_NAME, qm.PERCEPTION_RINGS)
    record = to_record(ethanol(), converter)
    converter.ConvertToQZ(qc.QZGraphMol(), record)
    assert (converter.GetTagFormat(), converter.GetPerception()) == (qm.TAG_NAME, qm.PERCEPTION_RINGS)


# --- Argument checks -----------------------------------------------------------------------------


def test_convert_to_qz_arguments():
    converter = MolConverter()
    mol = qc.QZGraphMol()
    record = MaestroMol()
    with pytest.raises(TypeError) as info:
        converter.ConvertToQZ(record, mol)
    assert str(info.value) == "Expected QZMolBase-derived object."
    with pytest.raises(TypeError) as info:
        converter.ConvertToQZ(None, record)
    assert str(info.value) == "Null reference."
    with pytest.raises(TypeError) as info:
        converter.ConvertToQZ(mol, None)
    assert str(info.value) == ("invalid null reference in method 'MolConverter_ConvertToQZ', "
                               "argument 3 of type 'QZMaestro::MaestroMol const &'")
    for other in (qm.QZMaestroReaderConfig(), 5, "record"):
        with pytest.raises(TypeError) as info:
            converter.ConvertToQZ(mol, other)
        assert str(info.value) == ("in method 'MolConverter_ConvertToQZ', argument 3 of type "
                                   "'QZMaestro::MaestroMol const &'")


def test_convert_to_maestro_arguments():
    converter = MolConverter()
    mol = ethanol()
    record = MaestroMol()
    with pytest.raises(TypeError) as info:
        converter.ConvertToMaestro(None, mol)
    assert str(info.value) == ("invalid null reference in method 'MolConverter_ConvertToMaestro', "
                               "argument 2 of type 'QZMaestro::MaestroMol &'")
    with pytest.raises(TypeError) as info:
        converter.ConvertToMaestro(mol, record)
    assert str(info.value) == ("in method 'MolConverter_ConvertToMaestro', argument 2 of type "
                               "'QZMaestro::MaestroMol &'")
    with pytest.raises(TypeError) as info:
        converter.ConvertToMaestro(record, None)
    assert str(info.value) == "Null reference."
    with pytest.raises(TypeError) as info:
        converter.ConvertToMaestro(record, record)
    assert str(info.value) == "Expected QZMolBase-derived object."
    assert record.NumAtoms() == 0


@pytest.mark.parametrize("function", ["MolConverter_ConvertToQZ", "MolConverter_ConvertToMaestro"])
def test_conversion_object_and_count(function):
    method = getattr(_qzmaestro, function)
    with pytest.raises(TypeError) as info:
        method(None, qc.QZGraphMol(), MaestroMol())
    assert str(info.value) == ("invalid null reference in method '%s', argument 1 of type "
                               "'QZMaestro::MolConverter const *'" % function)
    with pytest.raises(TypeError) as info:
        method(MolConverter(), qc.QZGraphMol())
    assert str(info.value) == "%s expected 3 arguments, got 2" % function


@pytest.mark.parametrize("function, extra, type_text", [
    ("MolConverter_GetTagFormat", (), "QZMaestro::MolConverter const *"),
    ("MolConverter_GetPerception", (), "QZMaestro::MolConverter const *"),
    ("MolConverter_SetTagFormat", (1,), "QZMaestro::MolConverter *"),
    ("MolConverter_SetPerception", (1,), "QZMaestro::MolConverter *"),
])
def test_object_argument(function, extra, type_text):
    method = getattr(_qzmaestro, function)
    for obj, prefix in ((None, "invalid null reference in method"),
                        (qm.QZMaestroTagConverter(), "in method")):
        with pytest.raises(TypeError) as info:
            method(obj, *extra) if extra else method(obj)
        assert str(info.value) == "%s '%s', argument 1 of type '%s'" % (prefix, function, type_text)


def test_delete():
    assert _qzmaestro.delete_MolConverter(None) is None
    with pytest.raises(TypeError) as info:
        _qzmaestro.delete_MolConverter(MaestroMol())
    assert str(info.value) == ("in method 'delete_MolConverter', argument 1 of type "
                               "'QZMaestro::MolConverter *'")


def test_conversions_are_reference_neutral():
    converter = MolConverter(qm.TAG_ALL, qm.PERCEPTION_NONE)
    mol = ethanol()
    record = MaestroMol()
    copy = qc.QZGraphMol()
    before = [sys.getrefcount(o) for o in (converter, mol, record, copy)]
    for _ in range(50):
        converter.ConvertToMaestro(record, mol)
        converter.ConvertToQZ(copy, record)
        with pytest.raises(TypeError):
            converter.ConvertToQZ(record, copy)
    assert [sys.getrefcount(o) for o in (converter, mol, record, copy)] == before


# Both roads to the molecule: the shared type table, and the instance test when the toolkit module
# keeps its table to itself.
@pytest.mark.parametrize("private", [False, True], ids=["shared-table", "instance-test"])
def test_both_type_table_roads(python_process, private):
    result = python_process("""
from quorvane import qzchem, qzmaestro
mol = qzchem.QZMol()
for number in (6, 8):
    mol.NewAtom(number)
mol.NewBond(mol.GetAtom(0), mol.GetAtom(1), 2)
record = qzmaestro.MaestroMol()
converter = qzmaestro.MolConverter(qzmaestro.TAG_ALL, qzmaestro.PERCEPTION_NONE)
converter.ConvertToMaestro(record, mol)
copy = qzchem.QZGraphMol()
converter.ConvertToQZ(copy, record)
print(record.NumAtoms(), record.NumBonds(), copy.NumAtoms(), copy.GetBond(0).GetOrder())
""", private_stand_in=private)
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ["2", "1", "2", "2"]
