"""Atom predicates and design units of the toolkit stand-in."""

import pytest

from quorvane import qzchem


def residue_part(smiles, name, chain, x0):
    """A molecule from SMILES on a line along x, every atom in one residue."""
    mol = qzchem.QZGraphMol()
    assert qzchem.QZParseSmiles(mol, smiles)
    for i, atom in enumerate(mol.GetAtoms()):
        atom.SetCoords((x0 + 1.2 * i, 0.0, 0.0))
        qzchem.QZSetAtomResidue(atom, qzchem.QZResidue(Name=name, ChainId=chain, ResidueNumber=5))
    mol.SetDimension(3)
    return mol


def test_predicates_select_atoms():
    mol = qzchem.QZGraphMol()
    assert qzchem.QZParseSmiles(mol, "OCC.O.[Na+]")
    qzchem.QZSetAtomResidue(mol.GetAtom(3), qzchem.QZResidue(Name="HOH"))
    # Each row: a predicate and the atom indices it accepts.
    rows = [(qzchem.QZIsTrueAtom(), [0, 1, 2, 3, 4]),
            (qzchem.QZIsHeavy(), [0, 1, 2, 3, 4]),
            (qzchem.QZHasAtomicNum(8), [0, 3]),
            (qzchem.QZIsWater(), [3]),
            (qzchem.QZIsWater(False, True), [3]),
            (qzchem.QZAtomMatchResidue(["HOH:.*:.*:.*"]), [3]),
            (qzchem.QZAtomMatchResidue(["ALA:.*:.*:.*", "HOH:1: : "]), [3])]
    for pred, accepted in rows:
        assert isinstance(pred, qzchem.QZUnaryAtomPred)
        assert [a.GetIdx() for a in mol.GetAtoms(pred)] == accepted, pred
        assert [pred(a) for a in mol.GetAtoms()] == [a.GetIdx() in accepted for a in mol.GetAtoms()]


def test_predicate_argument_errors():
    rows = [(lambda: qzchem.QZHasAtomicNum(-1), OverflowError),
            (lambda: qzchem.QZIsWater(1), TypeError),
            (lambda: qzchem.QZIsWater(True, True, True), TypeError),
            (lambda: qzchem.QZAtomMatchResidue("HOH"), TypeError),
            (lambda: qzchem.QZAtomMatchResidue([None]), TypeError),
            (lambda: qzchem.QZUnaryAtomPred(), AttributeError)]
    for call, error in rows:
        with pytest.raises(error):
            call()


def test_invalid_residue_description_accepts_nothing():
    mol = residue_part("CC", "HOH", "A", 0.0)
    pred = qzchem.QZAtomMatchResidue(["HOH"])  # too few fields: reported, accepts nothing
    assert mol.GetAtoms(pred) == []


def test_design_unit_from_parts():
    protein = residue_part("NCC(=O)O", "GLY", "A", 0.0)
    ligand = residue_part("c1ccccc1", "LIG", "L", 3.0)
    water = residue_part("O", "HOH", "W", 20.0)
    unit = qzchem.QZDesignUnit(protein, ligand, water, qzchem.QZGraphMol(), 1)
    components = unit.GetComponents()
    assert [(name, mol.NumAtoms(), mol.NumBonds()) for name, mol in components] == [
        ("protein", 5, 4), ("ligand", 6, 6), ("solvent", 1, 0)]
    assert [name for name, _ in unit.GetComponents(4)] == ["ligand"]
    ligand_copy = components[1][1]
    assert isinstance(ligand_copy, qzchem.QZGraphMol)
    assert qzchem.QZGetAtomResidue(ligand_copy.GetAtom(0)).Name == "LIG"
    assert unit.GetTitle()


def test_empty_design_unit():
    unit = qzchem.QZDesignUnit()
    assert (unit.GetComponents(), unit.GetTitle()) == ([], "")
    with pytest.raises(TypeError, match="Possible C/C"):
        qzchem.QZDesignUnit(qzchem.QZGraphMol())
    with pytest.raises(TypeError, match="QZChem::QZMolBase"):
        qzchem.QZDesignUnit(1, 2, 3, 4, 5)
