"""Molecules of the toolkit stand-in: building, reading every accessor, bonds and conformers."""

import pytest

from quorvane import qzchem


def ethanol():
    """C-C-O built atom by atom, with names, charges and coordinates."""
    mol = qzchem.QZGraphMol()
    mol.SetTitle("ethanol")
    c1, c2, o = mol.NewAtom(6), mol.NewAtom(6), mol.NewAtom(8)
    mol.NewBond(c1, c2, 1)
    mol.NewBond(c2, o, 1)
    for atom, name, xyz in ((c1, "C1", (0.0, 0.0, 0.0)), (c2, "C2", (1.5, 0.0, 0.0)),
                            (o, "O3", (2.0, 1.4, 0.0))):
        atom.SetName(name)
        atom.SetCoords(xyz)
    return mol


def test_built_molecule_reads_back():
    mol = ethanol()
    assert isinstance(mol, qzchem.QZMolBase)
    assert (mol.GetTitle(), mol.NumAtoms(), mol.NumBonds()) == ("ethanol", 3, 2)
    atoms = mol.GetAtoms()
    assert [a.GetIdx() for a in atoms] == [0, 1, 2]
    assert [a.GetAtomicNum() for a in atoms] == [6, 6, 8]
    assert [a.GetName() for a in atoms] == ["C1", "C2", "O3"]
    assert atoms[2].GetCoords() == pytest.approx((2.0, 1.4, 0.0))
    assert [n.GetIdx() for n in atoms[1].GetAtoms()] == [0, 2]
    assert atoms[0].IsConnected(atoms[1]) and not atoms[0].IsConnected(atoms[2])
    assert atoms[1].GetExplicitDegree() == 2


def test_atom_setters_round_trip():
    # Each row: setter, getter, value written, value read back.
    atom = ethanol().GetAtom(2)
    rows = [("SetFormalCharge", "GetFormalCharge", -1, -1),
            ("SetPartialCharge", "GetPartialCharge", -0.42, -0.42),
            ("SetPartialCharge", "GetPartialCharge", 2, 2.0),
            ("SetIsotope", "GetIsotope", 18, 18),
            ("SetImplicitHCount", "GetImplicitHCount", 1, 1),
            ("SetMapIdx", "GetMapIdx", 7, 7),
            ("SetName", "GetName", "OH", "OH"),
            ("SetAtomicNum", "GetAtomicNum", 16, 16)]
    for setter, getter, written, read in rows:
        getattr(atom, setter)(written)
        assert getattr(atom, getter)() == pytest.approx(read), setter


def test_bonds_ends_and_order():
    mol = ethanol()
    bonds = mol.GetBonds()
    assert [(b.GetBgnIdx(), b.GetEndIdx()) for b in bonds] == [(0, 1), (1, 2)]
    second = bonds[1]
    assert second.GetBgn() == mol.GetAtom(1) and second.GetEnd() == mol.GetAtom(2)
    assert second.GetNbr(mol.GetAtom(2)) == mol.GetAtom(1)
    second.SetOrder(2)
    assert second.GetOrder() == 2
    assert mol.GetBond(mol.GetAtom(2), mol.GetAtom(1)) == second
    assert mol.GetBond(mol.GetAtom(0), mol.GetAtom(2)) is None
    with pytest.raises(ValueError):
        bonds[0].GetNbr(mol.GetAtom(2))


def test_smiles_molecule_matches_rdkit_counts():
    # Aspirin: 13 heavy atoms, 13 bonds, 6 aromatic atoms (RDKit: GetNumAtoms 13, GetNumBonds 13).
    mol = qzchem.QZGraphMol()
    assert qzchem.QZParseSmiles(mol, "CC(=O)Oc1ccccc1C(=O)O")
    assert (mol.NumAtoms(), mol.NumBonds()) == (13, 13)
    assert sum(a.IsAromatic() for a in mol.GetAtoms()) == 6
    assert [a.GetAtomicNum() for a in mol.GetAtoms()].count(8) == 4
    assert not qzchem.QZParseSmiles(qzchem.QZGraphMol(), "C1CC(")


@pytest.mark.parametrize("smarts, unique, count", [
    ("C(=O)O", True, 2),   # aspirin's ester and acid (RDKit: 2 unique matches)
    ("[OX2H]", True, 1),
    ("c", False, 6),
    ("[N,S]", True, 0),    # parses and finds nothing: a count, not an error
])
def test_smarts_match_counts(smarts, unique, count):
    mol = qzchem.QZGraphMol()
    assert qzchem.QZParseSmiles(mol, "CC(=O)Oc1ccccc1C(=O)O")
    assert qzchem.QZCountSmartsMatches(mol, smarts, unique) == count


@pytest.mark.parametrize("smarts", ["C(C", "[C", "C1CC", "[$(C]"])
def test_unparsable_smarts_raises(smarts):
    mol = qzchem.QZGraphMol()
    assert qzchem.QZParseSmiles(mol, "CCO")
    with pytest.raises(ValueError, match="does not parse"):
        qzchem.QZCountSmartsMatches(mol, smarts)


def test_copy_constructors_and_copy_from():
    source = ethanol()
    for copy in (qzchem.QZGraphMol(source), qzchem.QZMol(source)):
        assert (copy.GetTitle(), copy.NumAtoms(), copy.NumBonds()) == ("ethanol", 3, 2)
        assert copy.GetAtom(1).GetCoords() == pytest.approx((1.5, 0.0, 0.0))
    target = qzchem.QZGraphMol()
    assert target.CopyFrom(source)
    assert target.NumAtoms() == 3 and source.NumAtoms() == 3


def test_multi_conformer_molecule():
    mol = qzchem.QZMol(ethanol())
    assert mol.NumConfs() == 1
    shifted = [(x + 10.0, y, z) for x, y, z in (a.GetCoords() for a in mol.GetAtoms())]
    conf = mol.NewConf(shifted)
    assert mol.NumConfs() == 2
    assert [c.GetIdx() for c in mol.GetConfs()] == [0, conf.GetIdx()]
    assert conf.GetCoords(mol.GetAtom(1)) == pytest.approx((11.5, 0.0, 0.0))
    assert mol.GetActive().GetCoords(1) == pytest.approx((1.5, 0.0, 0.0))
    with pytest.raises(TypeError):
        mol.NewConf(shifted[:2])
    with pytest.raises(IndexError):
        qzchem.QZConfBase(mol, 99).GetTitle()
    with pytest.raises(TypeError, match="multi-conformer"):
        qzchem._qzchem.QZMCMolBase_NumConfs(ethanol())


def test_element_symbols_and_dimension():
    assert [qzchem.QZGetElementSymbol(n) for n in (0, 1, 6, 118, 119)] == ["", "H", "C", "Og", ""]
    mol = ethanol()
    assert mol.SetDimension(3) and mol.GetDimension() == 3
    assert mol.SetEnergy(-1.5) and mol.GetEnergy() == -1.5


def test_argument_errors_are_type_errors():
    mol = ethanol()
    rows = [(lambda: mol.NewAtom("C"), TypeError, "argument 2 of type 'unsigned int'"),
            (lambda: mol.NewAtom(-1), OverflowError, "argument 2 of type 'unsigned int'"),
            (lambda: mol.SetTitle(None), TypeError, "invalid null reference"),
            (lambda: mol.GetAtom(0).SetCoords((1.0, 2.0)), TypeError, "three coordinates"),
            (lambda: mol.GetAtom(0).SetCoords(("a", 2.0, 3.0)), TypeError, "of type 'double'"),
            (lambda: mol.GetAtoms(mol), TypeError, "QZChem::QZUnaryAtomPred"),
            (lambda: qzchem._qzchem.QZMolBase_NumAtoms(qzchem.QZIsHeavy()), TypeError,
             "QZChem::QZMolBase"),
            (lambda: qzchem._qzchem.QZMolBase_NumAtoms(None), TypeError, "null reference"),
            (lambda: qzchem._qzchem.QZMolBase_NumAtoms(), TypeError, "expected 1 arguments"),
            (lambda: qzchem.QZGraphMol("x"), TypeError, "Possible C/C"),
            (lambda: mol.NewBond(0, 9, 1), IndexError, "no atom with index 9"),
            (lambda: mol.NewBond(1, 1, 1), ValueError, "two different atoms"),
            # Texts the toolkit keeps as C texts would be cut at a NUL character.
            (lambda: mol.SetTitle("a\0b"), ValueError, "embedded null character"),
            (lambda: mol.GetAtom(0).SetName("C\0"), ValueError, "embedded null character"),
            (lambda: qzchem.QZParseSmiles(mol, "CC\0O"), ValueError, "embedded null character"),
            (lambda: qzchem.QZMolBase(), AttributeError, "abstract")]
    for call, error, text in rows:
        with pytest.raises(error, match=text):
            call()
    assert (mol.GetTitle(), mol.NumAtoms(), mol.NumBonds()) == ("ethanol", 3, 2)
