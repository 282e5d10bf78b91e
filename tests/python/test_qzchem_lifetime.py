"""Lifetime safety of the toolkit stand-in: atoms, bonds and conformers are their molecule and an
index, so nothing handed to Python can reach a freed atom; explicit deletes leave refusing objects;
calls are reference-count neutral."""

import gc
import sys

import pytest

from quorvane import qzchem, qzmaestro  # noqa: F401  (qzmaestro: the reader that refills)
from quorvane import _qzmaestro


def chain(length):
    mol = qzchem.QZGraphMol()
    for _ in range(length):
        mol.NewAtom(6)
    for i in range(length - 1):
        mol.NewBond(i, i + 1, 1)
    return mol


def test_atoms_keep_their_molecule_alive():
    atom = chain(3).GetAtom(2)
    bond = atom.GetBonds()[0]
    gc.collect()
    assert atom.GetAtomicNum() == 6 and bond.GetEndIdx() == 2
    assert atom.GetParent().NumAtoms() == 3


def test_atoms_after_clear_raise_index_error():
    mol = chain(3)
    atom, bond = mol.GetAtom(1), mol.GetBonds()[0]
    mol.Clear()
    # Each row: a call through an element of the cleared molecule.
    for call in (atom.GetAtomicNum, atom.GetCoords, atom.GetAtoms, bond.GetOrder, bond.GetBgn,
                 lambda: atom.SetName("X"), lambda: atom.GetIntData("x"),
                 lambda: qzchem.QZGetAtomResidue(atom), lambda: qzchem.QZIsTrueAtom()(atom)):
        with pytest.raises(IndexError, match="no (atom|bond) with index"):
            call()


def test_atoms_after_refill_answer_for_the_atom_now_at_that_index():
    mol = chain(3)
    atom = mol.GetAtom(1)
    mol.Clear()
    mol.NewAtom(8)
    with pytest.raises(IndexError):
        atom.GetAtomicNum()
    mol.NewAtom(7)
    assert atom.GetAtomicNum() == 7


def test_maestro_read_refills_the_molecule_safely(test_data):
    # QZReadMaestro clears the molecule it fills: views of the old atoms must not reach freed ones.
    mol = chain(12)
    last, first = mol.GetAtom(11), mol.GetAtom(0)
    path = str(test_data / "maestro" / "python" / "charged_pair.mae")
    assert _qzmaestro.QZReadMaestro(path, mol)
    assert (mol.GetTitle(), mol.NumAtoms()) == ("methylammonium acetate", 8)
    with pytest.raises(IndexError):
        last.GetAtomicNum()
    assert first.GetAtomicNum() == 6
    assert [a.GetFormalCharge() for a in mol.GetAtoms()] == [0, 1, 0, 0, 0, -1, 0, 0]
    assert mol.GetAtom(5).GetCoords() == pytest.approx((6.55, -0.95, -0.6))


def test_deleted_objects_refuse_every_call():
    mol = chain(2)
    atom = mol.GetAtom(0)
    pred = qzchem.QZIsHeavy()
    unit = qzchem.QZDesignUnit()
    qzchem._qzchem.delete_QZGraphMol(mol)
    qzchem._qzchem.delete_QZIsHeavy(pred)
    qzchem._qzchem.delete_QZDesignUnit(unit)
    for call in (mol.NumAtoms, atom.GetAtomicNum, lambda: mol.GetAtoms(),
                 lambda: qzchem.QZGraphMol(mol), lambda: chain(1).GetAtoms(pred),
                 unit.GetTitle, lambda: _qzmaestro.QZReadMaestro("x.mae", mol)):
        with pytest.raises(TypeError):
            call()
    assert qzchem._qzchem.delete_QZGraphMol(mol) is None  # a second delete does nothing
    assert qzchem._qzchem.delete_QZGraphMol(None) is None


def test_design_unit_components_are_copies():
    protein, ligand, empty = chain(4), chain(2), qzchem.QZGraphMol()
    unit = qzchem.QZDesignUnit(protein, ligand, empty, empty, 1)
    components = unit.GetComponents()
    del unit
    gc.collect()
    assert [(name, mol.NumAtoms()) for name, mol in components] == [("protein", 4), ("ligand", 2)]
    components[0][1].Clear()
    assert components[0][1].NumAtoms() == 0


def test_calls_are_reference_count_neutral():
    mol = chain(3)
    atom = mol.GetAtom(1)
    pred = qzchem.QZHasAtomicNum(6)
    before = (sys.getrefcount(mol), sys.getrefcount(pred), sys.getrefcount(mol.this))
    for _ in range(100):
        atom.GetAtomicNum()
        mol.GetAtoms(pred)
        pred(atom)
        mol.SetTitle("t")
        qzchem.QZGetAtomResidue(atom)
        with pytest.raises(IndexError):
            qzchem.QZAtomBase(mol, 99).GetName()
        with pytest.raises(TypeError):
            mol.NewAtom(None)
    assert (sys.getrefcount(mol), sys.getrefcount(pred), sys.getrefcount(mol.this)) == before


def test_large_molecule_lookups_stay_direct():
    # Index look-ups take one step without deletions: 20,000 atoms read back in well under the
    # time a linear search per atom would take (this is a correctness check of every index).
    mol = chain(20000)
    assert [a.GetIdx() for a in mol.GetAtoms()][-3:] == [19997, 19998, 19999]
    assert sum(a.GetExplicitDegree() for a in mol.GetAtoms()) == 2 * 19999


def test_returned_objects_hold_no_extra_references():
    protein, empty = chain(3), qzchem.QZGraphMol()
    components = qzchem.QZDesignUnit(protein, chain(2), empty, empty, 1).GetComponents()
    name, mol = components[0]
    # Held by the tuple, the local name and getrefcount's argument.
    assert (sys.getrefcount(mol), sys.getrefcount(name)) == (3, 3)
    wrapper_references = sys.getrefcount(mol.this)  # outside assert: its rewriting keeps temporaries
    assert wrapper_references == 2
    qzchem.QZAddSDData(protein, "key", "value")
    pair = qzchem.QZGetSDDataPairs(protein)[0]
    value = pair[1]
    assert (sys.getrefcount(pair), sys.getrefcount(value)) == (2, 3)  # value: tuple and local
