"""QZMaestroDesignUnitReader: entries read as design units, the default and replaced component
predicates (copied when set), configuration copies, moves and argument messages."""

import sys

import pytest

from quorvane import qzchem, qzmaestro

from maestro_examples import COMPLEX_PARTS, SMALL_MOLECULES, write_complex_file


# Component masks of the design-unit parts.
PART_MASKS = {"protein": 1, "ligand": 4, "cofactor": 8, "solvent": 16}


def parts(du):
    """Atom count per part (cofactors may be split into several components)."""
    return {name: sum(mol.NumAtoms() for _, mol in du.GetComponents(mask))
            for name, mask in PART_MASKS.items()}


def residue(name):
    """An atom predicate that accepts the atoms of residues with this name."""
    return qzchem.QZAtomMatchResidue(["%s:.*:.*:.*" % name])


def test_reads_every_entry_with_the_default_predicates(tmp_path):
    reader = qzmaestro.QZMaestroDesignUnitReader(write_complex_file(tmp_path))
    du = qzchem.QZDesignUnit()
    assert reader.Read(du) is True
    assert parts(du) == COMPLEX_PARTS
    assert du.GetTitle().startswith("complex one(A)")
    assert reader.Read(du) is True and du.GetTitle().startswith("complex two(A)")
    assert reader.Read(du) is False
    assert du.GetTitle().startswith("complex two(A)")


def test_replaced_predicates_choose_the_parts(tmp_path):
    reader = qzmaestro.QZMaestroDesignUnitReader(write_complex_file(tmp_path))
    # The water becomes the ligand, the ligand the solvent; nothing is a cofactor.
    reader.SetLigandPredicate(residue("HOH"))
    reader.SetSolventPredicate(residue("LIG"))
    reader.SetCofactorPredicate(residue("XXX"))
    du = qzchem.QZDesignUnit()
    assert reader.Read(du)
    assert parts(du) == {"protein": 6, "ligand": 1, "solvent": 3, "cofactor": 0}


def test_an_atom_accepted_by_two_predicates_lies_in_both_parts(tmp_path):
    reader = qzmaestro.QZMaestroDesignUnitReader(write_complex_file(tmp_path))
    reader.SetCofactorPredicate(residue("HOH"))
    du = qzchem.QZDesignUnit()
    assert reader.Read(du)
    assert parts(du) == {"protein": 6, "ligand": 3, "solvent": 1, "cofactor": 1}


def test_the_reader_keeps_a_copy_of_the_predicate(tmp_path):
    reader = qzmaestro.QZMaestroDesignUnitReader(write_complex_file(tmp_path))
    predicate = residue("HOH")
    reader.SetLigandPredicate(predicate)
    # Destroying the caller's predicate (its native object included) leaves the reader's copy.
    qzchem._qzchem.delete_QZAtomMatchResidue(predicate)
    del predicate
    du = qzchem.QZDesignUnit()
    assert reader.Read(du) and parts(du)["ligand"] == 1
    # A later setter replaces the copy; the one before is gone with it.
    reader.SetLigandPredicate(residue("ALA"))
    assert reader.Read(du) and parts(du)["ligand"] == 5


def test_the_reader_keeps_no_reference_to_the_python_objects(tmp_path):
    predicate = residue("HOH")
    config = qzmaestro.QZMaestroReaderConfig()
    before = sys.getrefcount(predicate), sys.getrefcount(config)
    reader = qzmaestro.QZMaestroDesignUnitReader(write_complex_file(tmp_path), config)
    reader.SetSolventPredicate(predicate)
    assert (sys.getrefcount(predicate), sys.getrefcount(config)) == before


def test_getters_and_the_configuration_copy(tmp_path):
    given = qzmaestro.QZMaestroReaderConfig(qzmaestro.TAG_TYPE, qzmaestro.PERCEPTION_NONE, 2)
    reader = qzmaestro.QZMaestroDesignUnitReader(write_complex_file(tmp_path), given)
    given.SetPerception(qzmaestro.PERCEPTION_ALL)
    assert (reader.GetTagFormat(), reader.GetPerception()) == (1, 0)
    copy = reader.GetConfig()
    copy.SetTags(qzmaestro.TAG_ALL)
    assert (copy.GetTags(), reader.GetConfig().GetTags()) == (7, 1)
    default = qzmaestro.QZMaestroDesignUnitReader(SMALL_MOLECULES)
    assert (default.GetTagFormat(), default.GetPerception()) == (7, 26)


def test_moving_keeps_position_and_predicates(tmp_path):
    old = qzmaestro.QZMaestroDesignUnitReader(write_complex_file(tmp_path))
    old.SetLigandPredicate(residue("HOH"))
    du = qzchem.QZDesignUnit()
    assert old.Read(du)
    new = qzmaestro.QZMaestroDesignUnitReader(old)
    assert new.Read(du) and du.GetTitle().startswith("complex two(A)")
    assert parts(du)["ligand"] == 1
    with pytest.raises(RuntimeError) as second:
        qzmaestro.QZMaestroDesignUnitReader(old)
    assert str(second.value) == (
        "in method 'new_QZMaestroDesignUnitReader', cannot release ownership as memory is not "
        "owned for argument 1 of type 'QZMaestro::QZMaestroDesignUnitReader &&'")
    with pytest.raises(TypeError, match="^invalid null reference in method "
                                        "'QZMaestroDesignUnitReader_SetLigandPredicate'"):
        old.SetLigandPredicate(residue("HOH"))


DU_PROTOTYPES = (
    "Wrong number or type of arguments for overloaded function "
    "'new_QZMaestroDesignUnitReader'.\n"
    "  Possible C/C++ prototypes are:\n"
    "    QZMaestro::QZMaestroDesignUnitReader::QZMaestroDesignUnitReader(std::string const &,"
    "QZMaestro::QZMaestroReaderConfig)\n"
    "    QZMaestro::QZMaestroDesignUnitReader::QZMaestroDesignUnitReader(std::string const &)\n"
    "    QZMaestro::QZMaestroDesignUnitReader::QZMaestroDesignUnitReader("
    "QZMaestro::QZMaestroDesignUnitReader &&)\n")


@pytest.mark.parametrize("args, message", [
    ((), DU_PROTOTYPES),
    ((SMALL_MOLECULES, None), DU_PROTOTYPES),
    ((None,),
     "invalid null reference in method 'new_QZMaestroDesignUnitReader', argument 1 of type "
     "'std::string const &'"),
])
def test_constructor_argument_errors(args, message):
    with pytest.raises(TypeError) as raised:
        qzmaestro._qzmaestro.new_QZMaestroDesignUnitReader(*args)
    assert str(raised.value) == message


@pytest.mark.parametrize("method", ["SetLigandPredicate", "SetSolventPredicate",
                                    "SetCofactorPredicate"])
@pytest.mark.parametrize("argument, message", [
    (lambda: None, "Null reference."),
    (qzchem.QZGraphMol, "Expected QZUnaryAtomPred object."),
    (qzmaestro.MaestroAtom, "Expected QZUnaryAtomPred object."),
])
def test_predicate_setters_refuse_what_is_no_predicate(tmp_path, method, argument, message):
    reader = qzmaestro.QZMaestroDesignUnitReader(write_complex_file(tmp_path))
    with pytest.raises(TypeError) as raised:
        getattr(reader, method)(argument())
    assert str(raised.value) == message
    du = qzchem.QZDesignUnit()
    assert reader.Read(du) and parts(du) == COMPLEX_PARTS


def test_read_refuses_a_molecule(tmp_path):
    reader = qzmaestro.QZMaestroDesignUnitReader(write_complex_file(tmp_path))
    with pytest.raises(TypeError) as raised:
        reader.Read(qzchem.QZGraphMol())
    assert str(raised.value) == "Expected QZDesignUnit object."


@pytest.mark.parametrize("function, type_text", [
    ("QZMaestroDesignUnitReader_Read", "QZMaestro::QZMaestroDesignUnitReader *"),
    ("QZMaestroDesignUnitReader_SetSolventPredicate", "QZMaestro::QZMaestroDesignUnitReader *"),
    ("QZMaestroDesignUnitReader_GetPerception", "QZMaestro::QZMaestroDesignUnitReader const *"),
    ("QZMaestroDesignUnitReader_GetConfig", "QZMaestro::QZMaestroDesignUnitReader const *"),
])
def test_the_object_argument(function, type_text):
    call = getattr(qzmaestro._qzmaestro, function)
    args = () if "_Get" in function else (None,)
    with pytest.raises(TypeError) as raised:
        call(qzmaestro.QZMaestroReader(SMALL_MOLECULES), *args)
    assert str(raised.value) == "in method '%s', argument 1 of type '%s'" % (function, type_text)


# Maestro pads residue names to four columns and names waters after their model: one alanine
# carbon, then one water oxygen per name.
PADDED_WATERS = ["HOH ", "WAT ", "SOL ", "TIP ", "SPC ", "T3P ", "T4P ", "T5P "]


def padded_water_text():
    rows = ['    1 6 0.0 0.0 0.0 "ALA " 1\n']
    rows += ['    %d 8 %d.0 5.0 0.0 "%s" %d\n' % (i + 2, i, name, i + 2)
             for i, name in enumerate(PADDED_WATERS)]
    return ('{\n  s_m_m2io_version\n  :::\n  2.0.0\n}\n\n'
            'f_m_ct {\n  s_m_title\n  :::\n  waters\n  m_atom[%d] {\n'
            '    i_m_atomic_number\n    r_m_x_coord\n    r_m_y_coord\n    r_m_z_coord\n'
            '    s_m_pdb_residue_name\n    i_m_residue_number\n    :::\n%s    :::\n  }\n}\n'
            % (len(rows), "".join(rows)))


def test_waters_under_every_name_are_solvent_and_match_without_padding(tmp_path):
    path = tmp_path / "waters.mae"
    path.write_text(padded_water_text())
    du = qzchem.QZDesignUnit()
    assert qzmaestro.QZReadMaestroDesignUnit(str(path), du)
    assert parts(du) == {"protein": 1, "ligand": 0, "solvent": len(PADDED_WATERS),
                         "cofactor": 0}
    # The documented pattern sees the name without its padding; the molecule keeps the name as
    # the file states it.
    reader = qzmaestro.QZMaestroDesignUnitReader(str(path))
    reader.SetLigandPredicate(residue("HOH"))
    assert reader.Read(du)
    [(_, ligand)] = du.GetComponents(PART_MASKS["ligand"])
    assert [qzchem.QZGetAtomResidue(atom).Name for atom in ligand.GetAtoms()] == ["HOH "]
