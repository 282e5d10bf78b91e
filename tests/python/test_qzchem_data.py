"""Generic data by name, SD data pairs and residue records of the toolkit stand-in."""

import pytest

from quorvane import qzchem


def two_atoms():
    mol = qzchem.QZGraphMol()
    mol.NewAtom(7)
    mol.NewAtom(6)
    mol.NewBond(0, 1, 1)
    return mol


@pytest.mark.parametrize("owner", ["molecule", "atom"])
def test_typed_data_round_trip(owner):
    mol = two_atoms()
    target = mol if owner == "molecule" else mol.GetAtom(1)
    # Each row: the typed setter and getter, and a value of the type.
    rows = [("SetIntData", "GetIntData", "i_count", -7),
            ("SetDoubleData", "GetDoubleData", "r_energy", 2.5),
            ("SetStringData", "GetStringData", "s_label", "caf\u00e9"),
            ("SetBoolData", "GetBoolData", "is_ligand_atom", True)]
    for setter, getter, name, value in rows:
        assert getattr(target, setter)(name, value)
        assert getattr(target, getter)(name) == value
    assert target.GetDataNames() == [name for _, _, name, _ in rows]
    assert target.HasData("i_count") and not target.HasData("absent")
    assert target.DeleteData("i_count") and not target.HasData("i_count")


def test_typed_reads_refuse_absent_and_other_types():
    mol = two_atoms()
    mol.SetStringData("s_label", "x")
    with pytest.raises(KeyError, match="no data named 'absent'"):
        mol.GetIntData("absent")
    with pytest.raises(TypeError, match="holds another type"):
        mol.GetIntData("s_label")
    assert not mol.SetIntData("s_label", 3)  # the store keeps the text
    assert mol.GetStringData("s_label") == "x"


def test_atom_data_is_the_atoms_own():
    mol = two_atoms()
    mol.GetAtom(0).SetIntData("i_tag", 1)
    assert not mol.GetAtom(1).HasData("i_tag") and not mol.HasData("i_tag")


def test_sd_data_pairs_in_stored_order():
    mol = two_atoms()
    assert not qzchem.QZHasSDData(mol)
    assert qzchem.QZAddSDData(mol, "MW", "30.07")
    assert qzchem.QZAddSDData(mol, "ID", "a")
    assert qzchem.QZAddSDData(mol, "ID", "b")  # keys may repeat
    assert qzchem.QZGetSDDataPairs(mol) == [("MW", "30.07"), ("ID", "a"), ("ID", "b")]
    assert qzchem.QZSetSDData(mol, "MW", "31")
    assert qzchem.QZGetSDData(mol, "MW") == "31" and qzchem.QZGetSDData(mol, "none") == ""
    with pytest.raises(ValueError, match="null character"):
        qzchem.QZAddSDData(mol, "a\0b", "x")
    assert qzchem.QZDeleteSDData(mol) and qzchem.QZGetSDDataPairs(mol) == []


def test_residue_records():
    atom = two_atoms().GetAtom(0)
    assert not qzchem.QZAtomHasResidueData(atom)
    default = qzchem.QZGetAtomResidue(atom)
    assert (default.Name, default.ResidueNumber, default.ChainId) == ("UNL", 1, " ")
    assert (default.Occupancy, default.BFactor, default.InsertCode) == (1.0, 20.0, " ")
    residue = qzchem.QZResidue(Name="ALA", ResidueNumber=12, ChainId="B", InsertCode="A",
                               BFactor=35.5, Occupancy=0.5, HetAtom=False)
    assert qzchem.QZSetAtomResidue(atom, residue)
    assert qzchem.QZAtomHasResidueData(atom)
    assert qzchem.QZGetAtomResidue(atom) == residue
    with pytest.raises(TypeError, match="no field"):
        qzchem.QZResidue(Colour="red")
    residue.InsertCode = "AB"
    with pytest.raises(TypeError, match="of type 'char'"):
        qzchem.QZSetAtomResidue(atom, residue)
