"""The container members of the records: getters hand out views of the record's own containers
(changes go through, and a view keeps its record alive), setters copy."""

import gc
import weakref

import pytest

from quorvane import _qzmaestro
from quorvane.qzmaestro import (MaestroAtom, MaestroAtomVector, MaestroBond, MaestroBondVector,
                                MaestroMol, StringStringMap)

MAP_TYPE = ("std::map< std::string,std::string,std::less< std::string >,std::allocator< "
            "std::pair< std::string const,std::string > > > *")
ATOM_VECTOR_TYPE = "std::vector< QZMaestro::MaestroAtom,std::allocator< QZMaestro::MaestroAtom > > *"
BOND_VECTOR_TYPE = "std::vector< QZMaestro::MaestroBond,std::allocator< QZMaestro::MaestroBond > > *"


def atom(number):
    made = MaestroAtom()
    made.atomic_number = number
    return made


def bond(order):
    made = MaestroBond()
    made.order = order
    return made


def string_map(entries):
    made = StringStringMap()
    for key, value in entries.items():
        made[key] = value
    return made


def atom_vector(numbers):
    made = MaestroAtomVector()
    for number in numbers:
        made.append(atom(number))
    return made


def bond_vector(orders):
    made = MaestroBondVector()
    for order in orders:
        made.append(bond(order))
    return made


def atom_numbers(vector):
    return [vector[i].atomic_number for i in range(len(vector))]


def bond_orders(vector):
    return [vector[i].order for i in range(len(vector))]


# Each container member: owner class, member, a filled container of the member's class, how to
# read its contents, a Python value of the wrong class, and the type text of the setter message.
CONTAINERS = [
    (MaestroAtom, "properties", lambda: string_map({"s_m_a": "1", "i_m_b": "2"}),
     lambda c: c.asdict(), {"s_m_a": "1"}, MAP_TYPE),
    (MaestroMol, "ct_properties", lambda: string_map({"r_m_c": "0.500000"}),
     lambda c: c.asdict(), {"r_m_c": "1"}, MAP_TYPE),
    (MaestroMol, "atoms", lambda: atom_vector([6, 7, 8]), atom_numbers, [MaestroAtom()],
     ATOM_VECTOR_TYPE),
    (MaestroMol, "bonds", lambda: bond_vector([1, 2]), bond_orders, [MaestroBond()],
     BOND_VECTOR_TYPE),
]
IDS = ["%s.%s" % (entry[0].__name__, entry[1]) for entry in CONTAINERS]


@pytest.mark.parametrize("cls,member,filled,contents,wrong,type_text", CONTAINERS, ids=IDS)
def test_setter_copies_and_stays_independent(cls, member, filled, contents, wrong, type_text):
    record = cls()
    source = filled()
    expected = contents(source)
    setattr(record, member, source)
    assert contents(getattr(record, member)) == expected
    source.clear()
    assert contents(getattr(record, member)) == expected, "the record shares the source"
    assert len(source) == 0


@pytest.mark.parametrize("cls,member,filled,contents,wrong,type_text", CONTAINERS, ids=IDS)
def test_setter_refusals_leave_record_unchanged(cls, member, filled, contents, wrong, type_text):
    record = cls()
    setattr(record, member, filled())
    expected = contents(filled())
    function = "%s_%s_set" % (cls.__name__, member)
    message = "in method '%s', argument 2 of type '%s'" % (function, type_text)
    other_member = {MAP_TYPE: atom_vector([1]), ATOM_VECTOR_TYPE: bond_vector([1]),
                    BOND_VECTOR_TYPE: atom_vector([1])}[type_text]
    for given in (wrong, other_member, 1, "text", MaestroAtom()):
        with pytest.raises(TypeError) as caught:
            setattr(record, member, given)
        assert str(caught.value) == message, repr(given)
    with pytest.raises(TypeError) as caught:
        setattr(record, member, None)
    assert str(caught.value) == "invalid null reference " + message
    assert contents(getattr(record, member)) == expected
    # None as the record: nothing happens, the value is still checked.
    assert getattr(_qzmaestro, function)(None, filled()) is None
    with pytest.raises(TypeError):
        getattr(_qzmaestro, function)(None, None)


@pytest.mark.parametrize("cls,member,filled,contents,wrong,type_text", CONTAINERS, ids=IDS)
def test_setting_own_view_changes_nothing(cls, member, filled, contents, wrong, type_text):
    record = cls()
    setattr(record, member, filled())
    setattr(record, member, getattr(record, member))
    assert contents(getattr(record, member)) == contents(filled())


@pytest.mark.parametrize("cls,member,filled,contents,wrong,type_text", CONTAINERS, ids=IDS)
def test_view_keeps_owner_alive(cls, member, filled, contents, wrong, type_text):
    record = cls()
    setattr(record, member, filled())
    owner = weakref.ref(record)
    view = getattr(record, member)
    assert getattr(view, "__swig_container") is record
    assert not view.thisown
    del record
    gc.collect()
    assert owner() is not None
    assert contents(view) == contents(filled())
    del view
    gc.collect()
    assert owner() is None, "the view leaked its owner"


def test_views_of_temporaries_are_usable():
    # The record exists only as the owner of the view.
    atoms = MaestroMol().atoms
    atoms.append(atom(6))
    atoms.append(atom(8))
    assert atom_numbers(atoms) == [6, 8]
    properties = MaestroAtom().properties
    properties["s_m_k"] = "v"
    assert properties.asdict() == {"s_m_k": "v"}
    bonds = MaestroMol().bonds
    bonds.append(bond(2))
    assert bond_orders(bonds) == [2]


def test_views_change_the_record():
    mol = MaestroMol()
    atoms = mol.atoms
    atoms.append(atom(6))
    assert mol.NumAtoms() == 1
    mol.atoms.append(atom(7))
    assert mol.NumAtoms() == 2 and atom_numbers(atoms) == [6, 7]
    mol.bonds.append(bond(1))
    assert mol.NumBonds() == 1
    mol.ct_properties["s_m_title_note"] = "x"
    assert mol.ct_properties.asdict() == {"s_m_title_note": "x"}
    # An element view changes the atom inside the record, and so does its properties view.
    mol.atoms[0].x = 1.5
    mol.atoms[1].properties["s_m_label"] = "N1"
    assert mol.atoms[0].x == 1.5
    assert mol.atoms[1].properties.asdict() == {"s_m_label": "N1"}


def test_chained_views_keep_the_whole_chain_alive():
    mol = MaestroMol()
    mol.atoms.append(atom(6))
    owner = weakref.ref(mol)
    properties = mol.atoms[0].properties
    del mol
    gc.collect()
    properties["s_m_k"] = "v"
    assert owner() is not None and owner().atoms[0].properties.asdict() == {"s_m_k": "v"}
    del properties
    gc.collect()
    assert owner() is None


def test_view_of_bare_wrapper_keeps_it_alive():
    wrapper = _qzmaestro.new_MaestroMol()
    view = _qzmaestro.MaestroMol_atoms_get(wrapper)
    assert getattr(view, "__swig_container") is wrapper
    del wrapper
    gc.collect()
    view.append(atom(9))
    assert atom_numbers(view) == [9]


def test_view_of_atom_copied_into_vector_is_independent():
    source = atom(6)
    source.properties["s_m_k"] = "before"
    mol = MaestroMol()
    mol.atoms.append(source)
    source.properties["s_m_k"] = "after"
    assert mol.atoms[0].properties.asdict() == {"s_m_k": "before"}


def test_container_getter_arguments():
    for function, self_text in (("MaestroAtom_properties_get", "QZMaestro::MaestroAtom *"),
                                ("MaestroMol_atoms_get", "QZMaestro::MaestroMol *")):
        message = "in method '%s', argument 1 of type '%s'" % (function, self_text)
        with pytest.raises(TypeError) as caught:
            getattr(_qzmaestro, function)(MaestroBond())
        assert str(caught.value) == message
        with pytest.raises(TypeError) as caught:
            getattr(_qzmaestro, function)(None)
        assert str(caught.value) == "invalid null reference " + message


def test_replacing_a_vector_retires_its_element_views():
    mol = MaestroMol()
    mol.atoms = atom_vector([6, 7])
    first = mol.atoms[0]
    mol.atoms = atom_vector([8])
    # The old element is gone: its view refuses use instead of reaching freed memory, and a write
    # through it is not silently dropped.
    with pytest.raises(TypeError) as caught:
        first.x
    assert str(caught.value) == ("invalid null reference in method 'MaestroAtom_x_get', "
                                 "argument 1 of type 'QZMaestro::MaestroAtom *'")
    with pytest.raises(TypeError) as caught:
        first.x = 1.0
    assert str(caught.value) == ("invalid null reference in method 'MaestroAtom_x_set', "
                                 "argument 1 of type 'QZMaestro::MaestroAtom *'")
    mol.bonds = bond_vector([1])
    only_bond = mol.bonds[0]
    mol.bonds = bond_vector([2, 3])
    with pytest.raises(TypeError):
        only_bond.order = 2
    assert atom_numbers(mol.atoms) == [8] and bond_orders(mol.bonds) == [2, 3]


def test_setting_own_vector_keeps_element_views():
    mol = MaestroMol()
    mol.atoms = atom_vector([6])
    first = mol.atoms[0]
    mol.atoms = mol.atoms
    first.x = 2.0
    assert mol.atoms[0].x == 2.0


def test_properties_of_an_element_retire_with_the_element():
    mol = MaestroMol()
    mol.atoms.append(atom(6))
    properties = mol.atoms[0].properties
    properties["s_m_k"] = "v"
    # Growth moves the elements; the map view of the first element moves out of reach with it.
    for number in range(64):
        mol.atoms.append(atom(number))
    with pytest.raises(TypeError):
        len(properties)
    with pytest.raises(TypeError):
        properties["s_m_k"] = "w"
    assert mol.atoms[0].properties.asdict() == {"s_m_k": "v"}


def test_properties_of_an_element_stay_while_the_element_stays():
    mol = MaestroMol()
    mol.atoms = atom_vector([6, 7])
    properties = mol.atoms[1].properties
    mol.atoms[0].x = 3.0
    mol.atoms.pop()
    mol.atoms.append(atom(9))
    # pop destroyed the element the view showed (and a new one took its place): retired.
    with pytest.raises(TypeError):
        properties["s_m_k"] = "v"
    kept = mol.atoms[0].properties
    mol.atoms.pop()
    kept["s_m_k"] = "v"
    assert mol.atoms[0].properties.asdict() == {"s_m_k": "v"}


def test_properties_of_a_standalone_atom_are_not_element_views():
    # An atom made in Python is in no vector; its map view lives as long as the atom.
    source = atom(6)
    properties = source.properties
    mol = MaestroMol()
    mol.atoms.append(source)
    for number in range(64):
        mol.atoms.append(atom(number))
    properties["s_m_k"] = "v"
    assert source.properties.asdict() == {"s_m_k": "v"}


def test_explicit_delete_retires_every_view_into_the_record():
    mol = MaestroMol()
    mol.atoms = atom_vector([6, 7])
    mol.bonds = bond_vector([1])
    atom_record = MaestroAtom()
    probes = [(mol.atoms, len), (mol.bonds, len), (mol.ct_properties, len),
              (mol.atoms[0], lambda atom: atom.x), (mol.bonds[0], lambda bond: bond.order),
              (mol.atoms[1].properties, len), (atom_record.properties, len)]
    _qzmaestro.delete_MaestroMol(mol)
    _qzmaestro.delete_MaestroAtom(atom_record)
    # Each view now refuses use with a null-reference error instead of reaching freed memory.
    for view, probe in probes:
        with pytest.raises(TypeError) as caught:
            probe(view)
        assert str(caught.value).startswith("invalid null reference in method "), repr(view)
    with pytest.raises(TypeError):
        mol.NumAtoms()


def test_delete_through_a_view_destroys_nothing():
    mol = MaestroMol()
    mol.atoms = atom_vector([6])
    atoms = mol.atoms
    assert _qzmaestro.delete_MaestroAtomVector(atoms) is None
    assert _qzmaestro.delete_MaestroAtom(atoms[0]) is None
    assert atom_numbers(atoms) == [6] and mol.NumAtoms() == 1


def test_container_getter_without_registered_proxies_refuses(python_process):
    # Without the proxy classes a view would be a bare wrapper, which cannot hold its record.
    result = python_process("""
        from quorvane import _qzmaestro
        mol = _qzmaestro.new_MaestroMol()
        try:
            _qzmaestro.MaestroMol_atoms_get(mol)
        except RuntimeError as error:
            print(error)
        print(_qzmaestro.MaestroMol_NumAtoms(mol))
    """)
    assert result.returncode == 0, result.stderr
    assert result.stdout.splitlines() == [
        "MaestroMol_atoms_get needs the proxy class of its result registered (import "
        "quorvane.qzmaestro): a bare view could outlive its record", "0"]
