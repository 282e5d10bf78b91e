"""SwigPyIterator over the record vectors: Python iteration gives owning copies, positions of the
two vector kinds, and positions whose vector changed or went away."""

import gc
import sys

import pytest

from quorvane.qzmaestro import (MaestroAtom, MaestroAtomVector, MaestroBond, MaestroBondVector,
                                StringStringMap)


def atoms(*numbers):
    v = MaestroAtomVector()
    for n in numbers:
        a = MaestroAtom()
        a.atomic_number = n
        v.append(a)
    return v


def numbers(values):
    return [a.atomic_number for a in values]


def test_iteration_gives_owning_copies():
    v = atoms(6, 7, 8)
    it = v.iterator()
    copies = list(it)
    assert numbers(copies) == [6, 7, 8]
    assert all(isinstance(a, MaestroAtom) and a.thisown for a in copies)
    copies[0].atomic_number = 1
    assert v[0].atomic_number == 6
    with pytest.raises(StopIteration):
        next(it)
    with pytest.raises(StopIteration):
        next(MaestroAtomVector().iterator())


def test_bond_vector_values_are_bonds():
    w = MaestroBondVector()
    bond = MaestroBond()
    bond.order = 2
    w.append(bond)
    values = list(w.iterator())
    assert len(values) == 1 and isinstance(values[0], MaestroBond) and values[0].order == 2


def test_previous_incr_decr():
    v = atoms(6, 7, 8)
    it = v.iterator()
    it.incr()
    assert it.previous().atomic_number == 6
    fresh = v.iterator()
    with pytest.raises(StopIteration):
        fresh.previous()
    assert fresh.value().atomic_number == 6
    with pytest.raises(StopIteration):
        fresh.incr(5)
    with pytest.raises(StopIteration):
        fresh.value()
    fresh.decr(3)
    assert fresh.value().atomic_number == 6


def test_distances_and_reverse_positions():
    v = atoms(1, 2, 3, 4, 5)
    assert v.end() - v.begin() == 5 and v.begin() - v.end() == -5
    assert v.begin().distance(v.end()) == 5 and v.rbegin().distance(v.rend()) == 5
    assert v.rbegin().value().atomic_number == 5
    assert numbers(list(v.rbegin() + 0)[:2]) == [5, 4]
    assert (v.end() - 1).value().atomic_number == 5
    assert v.begin().copy().incr(2).previous().atomic_number == 2


def test_kinds_do_not_mix():
    v = atoms(1, 2)
    w = MaestroBondVector()
    m_begin = StringStringMap().begin()
    assert v.begin() == v.iterator()
    for call in [lambda: v.begin() == v.rbegin(), lambda: v.begin().equal(m_begin),
                 lambda: v.begin() - w.begin()]:
        with pytest.raises(RuntimeError):
            call()
    assert (v.begin() == None) is False  # noqa: E711
    assert (v.begin() != 5) is True


def test_every_iterator_keeps_its_vector_alive():
    it = MaestroAtomVector(2).iterator()
    assert it.value().atomic_number == 0 and it.value().atomic_number == 0
    bare = atoms(6).begin()
    gc.collect()
    assert bare.value().atomic_number == 6


def test_iterators_release_their_vector():
    v = atoms(6, 7)
    before = sys.getrefcount(v)
    positions = [v.iterator(), v.begin(), v.rend(), v.end() - 1]
    assert sys.getrefcount(v) == before + len(positions)
    del positions
    assert sys.getrefcount(v) == before


def test_positions_of_a_shrunk_vector_refuse_use():
    v = atoms(6, 7, 8)
    last = v.end() - 1
    v.pop_back()
    v.pop_back()
    with pytest.raises(IndexError, match="shrunk"):
        last.value()
    with pytest.raises(IndexError, match="shrunk"):
        last.incr()
    it = v.iterator()
    v.clear()
    with pytest.raises(StopIteration):
        it.value()


def test_bare_positions_stop_at_the_vector_ends():
    v = atoms(6)
    with pytest.raises(StopIteration):
        v.end().value()
    with pytest.raises(StopIteration):
        v.begin().decr()
    with pytest.raises(StopIteration):
        v.rend().value()
    assert numbers(list(v.begin())) == [6]


def test_iterator_over_a_record_view_keeps_the_record():
    from quorvane.qzmaestro import MaestroMol
    mol = MaestroMol()
    mol.atoms.append(MaestroAtom())
    mol.atoms[0].atomic_number = 8
    it = mol.atoms.iterator()
    bare = mol.atoms.begin()
    del mol
    gc.collect()
    assert numbers(list(it)) == [8] and bare.value().atomic_number == 8
