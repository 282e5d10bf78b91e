"""QZReadMaestro, QZReadMaestroDesignUnit and QZWriteMaestro on real files: plain and gzip names,
both molecule classes, the configuration forms, and the mapping of library errors."""

import errno
import gzip
import math
import os

import pytest

from quorvane import _qzmaestro, qzchem, qzmaestro

FIXTURE = "charged_pair.mae"

# What charged_pair.mae holds, written out by hand from the file.
CHARGED_PAIR = {
    "title": "methylammonium acetate",
    "elements": [6, 7, 6, 6, 8, 8, 1, 1],
    "charges": [0, 1, 0, 0, 0, -1, 0, 0],
    "coords": [(0.0, 0.0, 0.0), (1.48, 0.0, 0.0), (4.5, 0.0, 0.0), (5.99, 0.12, -0.25),
               (6.6, 1.17, 0.0), (6.55, -0.95, -0.6), (-0.36, 1.02, 0.0), (1.84, -0.51, 0.81)],
    "bonds": [(0, 1, 1), (2, 3, 1), (3, 4, 2), (3, 5, 1), (0, 6, 1), (1, 7, 1)],
}

MOLECULE_CLASSES = [qzchem.QZGraphMol, qzchem.QZMol]
SUFFIXES = [".mae", ".maegz", ".mae.gz"]


def molecule_summary(mol):
    """Title, then per atom in molecule order its element, charge and coordinates, and the bonds
    as (position, position, order) in that order."""
    atoms = list(mol.GetAtoms())
    position = {atom.GetIdx(): i for i, atom in enumerate(atoms)}
    return {
        "title": mol.GetTitle(),
        "elements": [atom.GetAtomicNum() for atom in atoms],
        "charges": [atom.GetFormalCharge() for atom in atoms],
        "coords": [tuple(atom.GetCoords()) for atom in atoms],
        "bonds": [(position[bond.GetBgnIdx()], position[bond.GetEndIdx()], bond.GetOrder())
                  for bond in mol.GetBonds()],
    }


@pytest.fixture
def fixture_dir(test_data):
    return test_data / "maestro" / "python"


def bond_set(bonds):
    return sorted((min(a, b), max(a, b), order) for a, b, order in bonds)


def assert_same_molecule(actual, expected):
    assert actual["title"] == expected["title"]
    assert actual["elements"] == expected["elements"]
    assert actual["charges"] == expected["charges"]
    assert bond_set(actual["bonds"]) == bond_set(expected["bonds"])
    assert len(actual["coords"]) == len(expected["coords"])
    for got, want in zip(actual["coords"], expected["coords"]):
        assert all(math.isclose(g, w, abs_tol=1e-5) for g, w in zip(got, want)), (got, want)


@pytest.mark.parametrize("mol_class", MOLECULE_CLASSES)
def test_read_fills_the_molecule_with_the_file_entry(fixture_dir, mol_class):
    mol = mol_class()
    assert _qzmaestro.QZReadMaestro(str(fixture_dir / FIXTURE), mol) is True
    assert_same_molecule(molecule_summary(mol), CHARGED_PAIR)


@pytest.mark.parametrize("mol_class", MOLECULE_CLASSES)
@pytest.mark.parametrize("suffix", SUFFIXES)
def test_write_then_read_back_gives_the_same_molecule(fixture_dir, tmp_path, mol_class, suffix):
    original = mol_class()
    assert _qzmaestro.QZReadMaestro(str(fixture_dir / FIXTURE), original)
    path = tmp_path / ("copy" + suffix)
    assert _qzmaestro.QZWriteMaestro(str(path), original) is True
    head = path.read_bytes()[:2]
    assert (head == b"\x1f\x8b") == (suffix != ".mae"), "compression is decided by the name"
    again = mol_class()
    assert _qzmaestro.QZReadMaestro(str(path), again) is True
    assert_same_molecule(molecule_summary(again), CHARGED_PAIR)


@pytest.mark.parametrize("suffix", [".maegz", ".mae.gz"])
def test_read_of_a_gzip_name_decompresses(fixture_dir, tmp_path, suffix):
    path = tmp_path / ("packed" + suffix)
    path.write_bytes(gzip.compress((fixture_dir / FIXTURE).read_bytes()))
    mol = qzchem.QZGraphMol()
    assert _qzmaestro.QZReadMaestro(str(path), mol) is True
    assert_same_molecule(molecule_summary(mol), CHARGED_PAIR)


def test_gzip_test_is_by_name_only(fixture_dir, tmp_path):
    # A plain text file named like a compressed one is fed to the gzip reader; the name is not
    # case-folded, so ".MAEGZ" is read as plain text.
    plain_named_upper = tmp_path / "plain.MAEGZ"
    plain_named_upper.write_bytes((fixture_dir / FIXTURE).read_bytes())
    mol = qzchem.QZGraphMol()
    assert _qzmaestro.QZReadMaestro(str(plain_named_upper), mol) is True
    assert molecule_summary(mol)["title"] == CHARGED_PAIR["title"]


@pytest.mark.parametrize("mol_class", MOLECULE_CLASSES)
def test_file_without_entry_gives_false_and_leaves_the_molecule(fixture_dir, mol_class):
    mol = mol_class()
    assert _qzmaestro.QZReadMaestro(str(fixture_dir / FIXTURE), mol)
    before = molecule_summary(mol)
    assert _qzmaestro.QZReadMaestro(str(fixture_dir / "no_entry.mae"), mol) is False
    assert molecule_summary(mol) == before


def with_entry_properties(text, properties):
    """The entry text with extra properties (key, value text) after its title."""
    keys = "".join(f"  {key}\n" for key, _ in properties)
    values = "".join(f"  {value}\n" for _, value in properties)
    return text.replace("  s_m_title\n  :::\n", "  s_m_title\n" + keys + "  :::\n", 1).replace(
        '  "methylammonium acetate"\n', '  "methylammonium acetate"\n' + values, 1)


def test_reader_configuration_bits_are_used(fixture_dir, tmp_path):
    path = tmp_path / "with_properties.mae"
    path.write_text(with_entry_properties((fixture_dir / FIXTURE).read_text(),
                                          [("i_user_batch", "7"), ("s_m_origin", "bench")]))
    # The properties come as SD data too ("SDTagData"), whatever the tag style.
    cases = [  # (tag bits, perception bits, data names, implicit H count of the acetate methyl)
        (_qzmaestro.TAG_ALL, _qzmaestro.PERCEPTION_NONE,
         ["SDTagData", "i_user_batch", "s_m_origin"], 0),
        (_qzmaestro.TAG_NAME, _qzmaestro.PERCEPTION_IMPLICIT_HYDROGENS,
         ["SDTagData", "batch", "origin"], 3),
        (_qzmaestro.TAG_OWNER | _qzmaestro.TAG_NAME, _qzmaestro.PERCEPTION_DEFAULT,
         ["SDTagData", "m_origin", "user_batch"], 3),
    ]
    for tags, perception, names, hydrogens in cases:
        mol = qzchem.QZGraphMol()
        config = _qzmaestro.new_QZMaestroReaderConfig(tags, perception, 1)
        assert _qzmaestro.QZReadMaestro(str(path), mol, config) is True
        assert sorted(mol.GetDataNames()) == names
        assert list(mol.GetAtoms())[2].GetImplicitHCount() == hydrogens
        assert_same_molecule(molecule_summary(mol), CHARGED_PAIR)
    default = qzchem.QZGraphMol()
    assert _qzmaestro.QZReadMaestro(str(path), default) is True  # TAG_ALL, PERCEPTION_DEFAULT
    assert sorted(default.GetDataNames()) == ["SDTagData", "i_user_batch", "s_m_origin"]
    assert default.GetIntData("i_user_batch") == 7
    assert list(default.GetAtoms())[2].GetImplicitHCount() == 3


def test_reader_configuration_proxy_is_accepted(fixture_dir):
    from quorvane import qzmaestro
    config = qzmaestro.QZMaestroReaderConfig(qzmaestro.TAG_ALL, qzmaestro.PERCEPTION_NONE, 1)
    mol = qzchem.QZMol()
    assert qzmaestro.QZReadMaestro(str(fixture_dir / FIXTURE), mol, config) is True
    assert molecule_summary(mol)["title"] == CHARGED_PAIR["title"]
    # The configuration was copied, not consumed.
    assert config.GetPerception() == qzmaestro.PERCEPTION_NONE


def test_write_without_configuration_replaces_the_file(fixture_dir, tmp_path):
    mol = qzchem.QZGraphMol()
    assert _qzmaestro.QZReadMaestro(str(fixture_dir / FIXTURE), mol)
    path = tmp_path / "once.mae"
    path.write_text("old content that must go\n")
    for _ in range(2):
        assert _qzmaestro.QZWriteMaestro(str(path), mol) is True
    text = path.read_text()
    assert text.count("f_m_ct") == 1 and "old content" not in text


def test_append_mode_adds_entries_without_a_second_opening_block(fixture_dir, tmp_path):
    mol = qzchem.QZGraphMol()
    assert _qzmaestro.QZReadMaestro(str(fixture_dir / FIXTURE), mol)
    path = tmp_path / "two.mae"
    create = _qzmaestro.new_QZMaestroWriterConfig(_qzmaestro.TAG_ALL, _qzmaestro.WRITE_CREATE)
    append = _qzmaestro.new_QZMaestroWriterConfig(_qzmaestro.TAG_ALL, _qzmaestro.WRITE_APPEND)
    assert _qzmaestro.QZWriteMaestro(str(path), mol, create) is True
    assert _qzmaestro.QZWriteMaestro(str(path), mol, append) is True
    text = path.read_text()
    assert text.count("f_m_ct") == 2
    assert text.count("s_m_m2io_version") == 1
    again = qzchem.QZGraphMol()
    assert _qzmaestro.QZReadMaestro(str(path), again)
    assert_same_molecule(molecule_summary(again), CHARGED_PAIR)


def components(du):
    return [(name, [atom.GetAtomicNum() for atom in mol.GetAtoms()])
            for name, mol in du.GetComponents()]


# complex.mae: three ALA atoms, a two-atom ligand flagged by i_psp_ligand_atom, and a water.
COMPLEX_COMPONENTS = [("protein", [7, 6, 6]), ("ligand", [6, 8]), ("solvent", [8, 1, 1])]


def test_design_unit_read_splits_the_entry_into_components(fixture_dir):
    path = str(fixture_dir / "complex.mae")
    du = qzchem.QZDesignUnit()
    assert _qzmaestro.QZReadMaestroDesignUnit(path, du) is True
    assert components(du) == COMPLEX_COMPONENTS
    configured = qzchem.QZDesignUnit()
    config = _qzmaestro.new_QZMaestroReaderConfig(_qzmaestro.TAG_ALL, _qzmaestro.PERCEPTION_NONE)
    assert _qzmaestro.QZReadMaestroDesignUnit(path, configured, config) is True
    assert components(configured) == COMPLEX_COMPONENTS
    # No entry: False, and the design unit keeps what it held.
    assert _qzmaestro.QZReadMaestroDesignUnit(str(fixture_dir / "no_entry.mae"), du) is False
    assert components(du) == COMPLEX_COMPONENTS


# --- Library errors become the interpreter's built-in errors --------------------------------------


@pytest.mark.parametrize("suffix", [".mae", ".maegz", ".mae.gz"])
def test_missing_file_raises_file_not_found_and_keeps_the_molecule(fixture_dir, tmp_path, suffix):
    # A file that cannot be opened is no empty file, plain or gzip: the system's error, by name.
    mol = qzchem.QZGraphMol()
    assert _qzmaestro.QZReadMaestro(str(fixture_dir / FIXTURE), mol)
    name = str(tmp_path / ("absent" + suffix))
    with pytest.raises(FileNotFoundError) as raised:
        _qzmaestro.QZReadMaestro(name, mol)
    assert (raised.value.errno, raised.value.filename) == (errno.ENOENT, name)
    assert raised.value.strerror == f"Failed to open Maestro file '{name}': No such file or directory"
    assert molecule_summary(mol)["title"] == CHARGED_PAIR["title"]


def test_unparsable_file_raises_oserror_with_the_parser_cause(fixture_dir):
    with pytest.raises(OSError) as raised:
        _qzmaestro.QZReadMaestro(str(fixture_dir / "bad_block.mae"), qzchem.QZGraphMol())
    assert str(raised.value).startswith("Error reading CT block: ")


def test_bond_to_a_missing_atom_raises_valueerror(fixture_dir):
    with pytest.raises(ValueError) as raised:
        _qzmaestro.QZReadMaestro(str(fixture_dir / "bad_bond_index.mae"), qzchem.QZGraphMol())
    assert type(raised.value) is ValueError
    assert str(raised.value).startswith("Bond index out of range: atom1=")


@pytest.mark.parametrize("suffix", [".maegz", ".mae.gz"])
def test_append_on_a_compressed_name_raises_runtimeerror(fixture_dir, tmp_path, suffix):
    mol = qzchem.QZGraphMol()
    assert _qzmaestro.QZReadMaestro(str(fixture_dir / FIXTURE), mol)
    path = tmp_path / ("out" + suffix)
    append = _qzmaestro.new_QZMaestroWriterConfig(_qzmaestro.TAG_ALL, _qzmaestro.WRITE_APPEND)
    with pytest.raises(RuntimeError) as raised:
        _qzmaestro.QZWriteMaestro(str(path), mol, append)
    assert type(raised.value) is RuntimeError
    assert str(raised.value) == "APPEND mode is not supported for compressed files"
    assert not path.exists(), "refused before any file is opened"


# Every way of writing a file, as a caller makes it.
WRITERS = {
    "QZWriteMaestro": lambda name: _qzmaestro.QZWriteMaestro(name, qzchem.QZGraphMol()),
    "QZMaestroWriter": lambda name: qzmaestro.QZMaestroWriter(name),
    "MaestroWriter": lambda name: qzmaestro.MaestroWriter(name),
}


@pytest.mark.parametrize("suffix", SUFFIXES)
@pytest.mark.parametrize("writer", sorted(WRITERS))
def test_file_that_cannot_be_created_raises_the_systems_error(tmp_path, writer, suffix):
    # As for reading: the OSError subclass of the system's refusal, with errno and the file name.
    name = str(tmp_path / "no" / "such" / ("dir" + suffix))
    with pytest.raises(FileNotFoundError) as raised:
        WRITERS[writer](name)
    assert (raised.value.errno, raised.value.filename) == (errno.ENOENT, name)
    assert raised.value.strerror.startswith("Failed to open ")


@pytest.mark.parametrize("writer", sorted(WRITERS))
def test_directory_as_output_raises_is_a_directory(tmp_path, writer):
    with pytest.raises(IsADirectoryError) as raised:
        WRITERS[writer](str(tmp_path))
    assert (raised.value.errno, raised.value.filename) == (errno.EISDIR, str(tmp_path))


def test_append_to_a_missing_folder_raises_file_not_found(tmp_path):
    name = str(tmp_path / "no" / "such.mae")
    with pytest.raises(FileNotFoundError) as raised:
        qzmaestro.MaestroWriter(name, qzmaestro.WRITE_APPEND)
    assert (raised.value.errno, raised.value.filename) == (errno.ENOENT, name)


@pytest.mark.skipif(not os.path.exists("/dev/full"), reason="no /dev/full")
def test_output_the_device_refuses_raises_enospc(fixture_dir):
    mol = qzchem.QZGraphMol()
    assert _qzmaestro.QZReadMaestro(str(fixture_dir / FIXTURE), mol)
    with pytest.raises(OSError) as raised:
        _qzmaestro.QZWriteMaestro("/dev/full", mol)
    assert (raised.value.errno, raised.value.filename) == (errno.ENOSPC, "/dev/full")


@pytest.mark.parametrize("suffix", [".cms.gz", ".gz", ".mae"])
def test_gzip_input_reads_whatever_its_name(fixture_dir, tmp_path, suffix):
    # Compression is told by the file's bytes: a gzip file under another name reads as gzip.
    name = tmp_path / ("complex" + suffix)
    name.write_bytes(gzip.compress((fixture_dir / FIXTURE).read_bytes()))
    mol = qzchem.QZGraphMol()
    assert _qzmaestro.QZReadMaestro(str(name), mol)
    assert molecule_summary(mol)["title"] == CHARGED_PAIR["title"]


def test_plain_text_under_a_gzip_name_reads(fixture_dir, tmp_path):
    name = tmp_path / "plain.maegz"
    name.write_bytes((fixture_dir / FIXTURE).read_bytes())
    mol = qzchem.QZGraphMol()
    assert _qzmaestro.QZReadMaestro(str(name), mol)
    assert molecule_summary(mol)["title"] == CHARGED_PAIR["title"]


# --- A real file against an independent reader ----------------------------------------------------


def rdkit_first_entry(path):
    from rdkit import Chem
    opener = gzip.open if path.name.endswith(("gz",)) else open
    with opener(path, "rb") as stream:
        supplier = Chem.MaeMolSupplier(stream, sanitize=False, removeHs=False)
        mol = next(iter(supplier))
    positions = mol.GetConformer().GetPositions().tolist()
    return {
        "title": mol.GetProp("_Name") if mol.HasProp("_Name") else "",
        "elements": [atom.GetAtomicNum() for atom in mol.GetAtoms()],
        "charges": [atom.GetFormalCharge() for atom in mol.GetAtoms()],
        "coords": [tuple(p) for p in positions],
        "bonds": [(b.GetBeginAtomIdx(), b.GetEndAtomIdx(), int(b.GetBondTypeAsDouble()))
                  for b in mol.GetBonds()],
    }


@pytest.mark.parametrize("name", ["NCI_aids_few.mae", "NCI_aids_few.maegz", "colzuy.mae.gz",
                                  "1kv1.maegz", "benzene.mae"])
def test_real_file_first_entry_matches_rdkit(real_data, name):
    pytest.importorskip("rdkit")
    path = real_data / "mae" / name
    mol = qzchem.QZGraphMol()
    config = _qzmaestro.new_QZMaestroReaderConfig(_qzmaestro.TAG_ALL, _qzmaestro.PERCEPTION_NONE)
    assert _qzmaestro.QZReadMaestro(str(path), mol, config) is True
    assert_same_molecule(molecule_summary(mol), rdkit_first_entry(path))


def test_calls_keep_the_reference_counts_of_their_arguments(fixture_dir, tmp_path):
    import sys
    mol = qzchem.QZGraphMol()
    reader = _qzmaestro.new_QZMaestroReaderConfig()
    writer = _qzmaestro.new_QZMaestroWriterConfig()
    name = str(fixture_dir / FIXTURE)
    out = str(tmp_path / "out.mae")
    calls = [
        lambda: _qzmaestro.QZReadMaestro(name, mol),
        lambda: _qzmaestro.QZReadMaestro(name, mol, reader),
        lambda: _qzmaestro.QZWriteMaestro(out, mol, writer),
        lambda: _qzmaestro.QZReadMaestro(str(fixture_dir / "bad_bond_index.mae"), mol, reader),
        lambda: _qzmaestro.QZWriteMaestro(out, mol, reader),
    ]
    for call in calls:
        call_counts = None
        for _ in range(3):
            try:
                call()
            except (TypeError, ValueError):
                pass
            counts = [sys.getrefcount(obj) for obj in (mol, reader, writer, name, out)]
            assert call_counts in (None, counts)
            call_counts = counts


@pytest.mark.parametrize("suffix", SUFFIXES)
def test_protein_round_trip(real_data, tmp_path, suffix):
    # A whole protein entry (thousands of atoms) written and read back with the same connection
    # table. Entry properties read as generic data are not written back (only SD data pairs are).
    config = _qzmaestro.new_QZMaestroReaderConfig(_qzmaestro.TAG_ALL, _qzmaestro.PERCEPTION_NONE)
    original = qzchem.QZGraphMol()
    assert _qzmaestro.QZReadMaestro(str(real_data / "mae" / "1kv1.maegz"), original, config)
    path = str(tmp_path / ("protein" + suffix))
    assert _qzmaestro.QZWriteMaestro(path, original) is True
    again = qzchem.QZGraphMol()
    assert _qzmaestro.QZReadMaestro(path, again, config) is True
    assert_same_molecule(molecule_summary(again), molecule_summary(original))
