"""MaestroAtom, MaestroBond and MaestroMol: defaults, the conversions and messages of each member
kind, argument handling of the member functions, constructors and destructors."""

import sys

import pytest

from quorvane import _qzmaestro
from quorvane.qzmaestro import MaestroAtom, MaestroBond, MaestroMol

INT32_MIN = -2 ** 31
INT32_MAX = 2 ** 31 - 1

INT_MEMBERS = [
    (MaestroAtom, "atomic_number"), (MaestroAtom, "formal_charge"),
    (MaestroAtom, "residue_number"), (MaestroBond, "atom1_index"),
    (MaestroBond, "atom2_index"), (MaestroBond, "order"),
]
DOUBLE_MEMBERS = [(MaestroAtom, name) for name in ("x", "y", "z", "bfactor", "occupancy")]
TEXT_MEMBERS = [(MaestroAtom, name)
                for name in ("atom_name", "residue_name", "chain_id", "insert_code")]
TEXT_MEMBERS.append((MaestroMol, "title"))
BOOL_MEMBERS = [(MaestroAtom, "is_ligand_atom")]


def setter(cls, member):
    return getattr(_qzmaestro, "%s_%s_set" % (cls.__name__, member))


def getter(cls, member):
    return getattr(_qzmaestro, "%s_%s_get" % (cls.__name__, member))


def argument_message(cls, member, type_text, argn=2, accessor="set"):
    return "in method '%s_%s_%s', argument %d of type '%s'" % (cls.__name__, member, accessor,
                                                               argn, type_text)


def member_id(entry):
    return "%s.%s" % (entry[0].__name__, entry[1])


@pytest.mark.parametrize("cls,member,expected", [
    (MaestroAtom, "atomic_number", 0), (MaestroAtom, "x", 0.0), (MaestroAtom, "y", 0.0),
    (MaestroAtom, "z", 0.0), (MaestroAtom, "formal_charge", 0), (MaestroAtom, "atom_name", ""),
    (MaestroAtom, "residue_name", ""), (MaestroAtom, "residue_number", 0),
    (MaestroAtom, "chain_id", ""), (MaestroAtom, "insert_code", ""),
    (MaestroAtom, "bfactor", 0.0), (MaestroAtom, "occupancy", 1.0),
    (MaestroAtom, "is_ligand_atom", False),
    (MaestroBond, "atom1_index", 0), (MaestroBond, "atom2_index", 0), (MaestroBond, "order", 0),
    (MaestroMol, "title", ""),
])
def test_defaults(cls, member, expected):
    value = getattr(cls(), member)
    assert value == expected
    assert type(value) is type(expected)


def test_default_containers_are_empty():
    mol = MaestroMol()
    assert len(MaestroAtom().properties) == 0
    assert (len(mol.atoms), len(mol.bonds), len(mol.ct_properties)) == (0, 0, 0)
    assert (mol.NumAtoms(), mol.NumBonds()) == (0, 0)


class IntSubclass(int):
    pass


class FloatSubclass(float):
    pass


# (value given, value read back); bools are ints to the int members.
INT_ACCEPTED = [(0, 0), (7, 7), (INT32_MIN, INT32_MIN), (INT32_MAX, INT32_MAX), (True, 1),
                (False, 0), (IntSubclass(-5), -5)]
# (value given, exception): the message is always the argument-2 message naming 'int'.
INT_REFUSED = [(INT32_MAX + 1, OverflowError), (INT32_MIN - 1, OverflowError),
               (2 ** 64, OverflowError), (2.5, TypeError), (6.0, TypeError), ("1", TypeError),
               (None, TypeError), (b"1", TypeError)]


@pytest.mark.parametrize("cls,member", INT_MEMBERS, ids=map(member_id, INT_MEMBERS))
def test_int_members(cls, member):
    record = cls()
    for given, expected in INT_ACCEPTED:
        setattr(record, member, given)
        value = getattr(record, member)
        assert value == expected and type(value) is int, given
    setattr(record, member, 42)
    for given, error in INT_REFUSED:
        with pytest.raises(error) as caught:
            setattr(record, member, given)
        assert str(caught.value) == argument_message(cls, member, "int"), given
        assert getattr(record, member) == 42, "a refused value changed the record"


DOUBLE_ACCEPTED = [(2.5, 2.5), (3, 3.0), (-1e300, -1e300), (INT32_MAX + 10, 2147483657.0),
                   (2 ** 1000, float(2 ** 1000)), (True, 1.0), (FloatSubclass(0.25), 0.25),
                   (float("inf"), float("inf")), (-0.0, -0.0)]
DOUBLE_REFUSED = [("1.0", TypeError), (None, TypeError), (2 ** 1100, TypeError), (1j, TypeError)]


@pytest.mark.parametrize("cls,member", DOUBLE_MEMBERS, ids=map(member_id, DOUBLE_MEMBERS))
def test_double_members(cls, member):
    record = cls()
    for given, expected in DOUBLE_ACCEPTED:
        setattr(record, member, given)
        value = getattr(record, member)
        assert value == expected and type(value) is float, given
    setattr(record, member, 0.5)
    for given, error in DOUBLE_REFUSED:
        with pytest.raises(error) as caught:
            setattr(record, member, given)
        assert str(caught.value) == argument_message(cls, member, "double"), given
        assert getattr(record, member) == 0.5
    setattr(record, member, float("nan"))
    assert getattr(record, member) != getattr(record, member)


@pytest.mark.parametrize("cls,member", BOOL_MEMBERS, ids=map(member_id, BOOL_MEMBERS))
def test_bool_members(cls, member):
    record = cls()
    for given in (True, False, True):
        setattr(record, member, given)
        assert getattr(record, member) is given
    for given in (1, 0, None, "True", 1.0, IntSubclass(1)):
        with pytest.raises(TypeError) as caught:
            setattr(record, member, given)
        assert str(caught.value) == argument_message(cls, member, "bool"), given
        assert getattr(record, member) is True


TEXT_ACCEPTED = ["", "CA", " N1 ", "\u00e9t\u00e9 \u4e2d \U0001f600", "a\0b", "x" * 100000]


@pytest.mark.parametrize("cls,member", TEXT_MEMBERS, ids=map(member_id, TEXT_MEMBERS))
def test_text_members(cls, member):
    record = cls()
    for given in TEXT_ACCEPTED:
        setattr(record, member, given)
        value = getattr(record, member)
        assert value == given and type(value) is str
    setattr(record, member, "kept")
    message = argument_message(cls, member, "std::string const &")
    # A lone surrogate has no strict UTF-8 form: refused as a wrong argument, not an encode error.
    for given in ("\udcff", "ok\ud800", 1, b"CA", ["CA"]):
        with pytest.raises(TypeError) as caught:
            setattr(record, member, given)
        assert str(caught.value) == message, repr(given)
    with pytest.raises(TypeError) as caught:
        setattr(record, member, None)
    assert str(caught.value) == "invalid null reference " + message
    assert getattr(record, member) == "kept"


def test_text_read_is_a_copy():
    atom = MaestroAtom()
    atom.atom_name = "CA"
    name = atom.atom_name
    atom.atom_name = "CB"
    assert name == "CA"


ALL_SCALAR_MEMBERS = INT_MEMBERS + DOUBLE_MEMBERS + TEXT_MEMBERS + BOOL_MEMBERS


@pytest.mark.parametrize("cls,member", ALL_SCALAR_MEMBERS, ids=map(member_id, ALL_SCALAR_MEMBERS))
def test_member_argument_handling(cls, member):
    record = cls()
    before = getattr(record, member)
    name = "%s_%s_set" % (cls.__name__, member)
    for args in ((), (record,), (record, before, before)):
        with pytest.raises(TypeError) as caught:
            setter(cls, member)(*args)
        assert str(caught.value) == "%s expected 2 arguments, got %d" % (name, len(args))
    other = MaestroBond() if cls is not MaestroBond else MaestroAtom()
    self_text = "QZMaestro::%s *" % cls.__name__
    for accessor, call in (("get", lambda obj: getter(cls, member)(obj)),
                           ("set", lambda obj: setter(cls, member)(obj, before))):
        for wrong in (other, 1, "text", object()):
            with pytest.raises(TypeError) as caught:
                call(wrong)
            assert str(caught.value) == argument_message(cls, member, self_text, 1, accessor)
    # None as the record of a getter is refused; as the record of a setter it changes nothing,
    # after the value itself was checked.
    with pytest.raises(TypeError) as caught:
        getter(cls, member)(None)
    assert str(caught.value) == "invalid null reference " + argument_message(
        cls, member, self_text, 1, "get")
    assert setter(cls, member)(None, before) is None
    with pytest.raises(TypeError):
        setter(cls, member)(None, object())
    # The bare wrapper works as well as the proxy.
    assert getter(cls, member)(record.this) == before


def test_member_functions_leave_reference_counts_alone():
    atom = MaestroAtom()
    text = "".join(["C", "A"])
    number = 10 ** 6
    counts = (sys.getrefcount(atom), sys.getrefcount(text), sys.getrefcount(number))
    for _ in range(100):
        atom.atom_name = text
        atom.atom_name
        atom.atomic_number = number
        atom.atomic_number
        with pytest.raises(TypeError):
            atom.atomic_number = text
        atom.properties
    assert (sys.getrefcount(atom), sys.getrefcount(text), sys.getrefcount(number)) == counts


@pytest.mark.parametrize("cls", [MaestroAtom, MaestroBond, MaestroMol])
def test_construction_and_destruction(cls):
    name = cls.__name__
    wrapper = getattr(_qzmaestro, "new_" + name)()
    assert type(wrapper).__name__ == "SwigPyObject" and wrapper.own()
    with pytest.raises(TypeError):
        getattr(_qzmaestro, "new_" + name)(1)
    delete = getattr(_qzmaestro, "delete_" + name)
    assert delete(None) is None
    for wrong in (1, MaestroBond() if cls is not MaestroBond else MaestroAtom()):
        with pytest.raises(TypeError) as caught:
            delete(wrong)
        assert str(caught.value) == (
            "in method 'delete_%s', argument 1 of type 'QZMaestro::%s *'" % (name, name))
    record = cls()
    assert record.thisown
    assert delete(record) is None
    assert not record.thisown


@pytest.mark.parametrize("method", ["NumAtoms", "NumBonds", "ToString"])
def test_mol_method_arguments(method):
    function = getattr(_qzmaestro, "MaestroMol_" + method)
    message = "in method 'MaestroMol_%s', argument 1 of type 'QZMaestro::MaestroMol const *'" % (
        method)
    for wrong in (MaestroAtom(), 0, "mol"):
        with pytest.raises(TypeError) as caught:
            function(wrong)
        assert str(caught.value) == message
    with pytest.raises(TypeError) as caught:
        function(None)
    assert str(caught.value) == "invalid null reference " + message


def test_module_has_every_record_function():
    members = {
        "MaestroAtom": ["atomic_number", "x", "y", "z", "formal_charge", "atom_name",
                        "residue_name", "residue_number", "chain_id", "insert_code", "bfactor",
                        "occupancy", "is_ligand_atom", "properties"],
        "MaestroBond": ["atom1_index", "atom2_index", "order"],
        "MaestroMol": ["title", "atoms", "bonds", "ct_properties"],
    }
    expected = []
    for cls, fields in members.items():
        expected += ["new_" + cls, "delete_" + cls, cls + "_swigregister", cls + "_swiginit"]
        expected += ["%s_%s_%s" % (cls, field, accessor)
                     for field in fields for accessor in ("get", "set")]
    expected += ["MaestroMol_NumAtoms", "MaestroMol_NumBonds", "MaestroMol_ToString"]
    assert len(expected) == 32 + 10 + 15
    missing = [name for name in expected if not callable(getattr(_qzmaestro, name, None))]
    assert missing == []


def test_unexposed_fields_are_not_attributes():
    atom = MaestroAtom()
    for name in ("secondary_structure", "isotope", "partial_charge"):
        assert not hasattr(_qzmaestro, "MaestroAtom_%s_get" % name)
        assert not hasattr(atom, name)
