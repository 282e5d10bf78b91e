"""QZMaestroReader: the entries of Maestro files as toolkit molecules on one and on two threads,
its configuration copies, moves, constructor overloads and argument messages."""

import os
import sys

import pytest

from quorvane import qzchem, qzmaestro

from maestro_examples import (HEAVY_ATOM_TITLES, HEAVY_ATOMS, SMALL_MOLECULE_ENTRIES,
                              SMALL_MOLECULES, read_molecules)


def molecule_summary(molecules):
    return [(m.GetTitle(), m.NumAtoms(), m.NumBonds()) for m in molecules]


def config(threads):
    result = qzmaestro.QZMaestroReaderConfig()
    result.SetNumThreads(threads)
    return result


@pytest.mark.parametrize("threads", [1, 2, 3])
def test_reads_molecule_after_molecule_in_file_order(threads):
    reader = qzmaestro.QZMaestroReader(SMALL_MOLECULES, config(threads))
    # More threads than the machine runs at once are not started.
    assert reader.GetConfig().GetNumThreads() == min(threads, os.cpu_count() or 1)
    assert molecule_summary(read_molecules(reader)) == SMALL_MOLECULE_ENTRIES


@pytest.mark.parametrize("threads", [1, 2])
def test_reads_gzip_files(threads):
    reader = qzmaestro.QZMaestroReader(HEAVY_ATOMS, config(threads))
    assert [m.GetTitle() for m in read_molecules(reader)] == HEAVY_ATOM_TITLES


def test_read_answers_true_per_entry_then_false_and_leaves_the_molecule(tmp_path):
    # A file of two entries, copied from the example through the record classes.
    source = qzmaestro.MaestroReader(SMALL_MOLECULES)
    out = str(tmp_path / "two.mae")
    writer = qzmaestro.MaestroWriter(out)
    for _ in range(2):
        record = qzmaestro.MaestroMol()
        source.Read(record)
        writer.Write(record)
    writer.Close()
    reader = qzmaestro.QZMaestroReader(out)
    mol = qzchem.QZGraphMol()
    assert [reader.Read(mol), reader.Read(mol), reader.Read(mol)] == [True, True, False]
    assert mol.GetTitle() == "aspirin"


def test_defaults_of_a_reader_from_a_file_name_alone():
    reader = qzmaestro.QZMaestroReader(SMALL_MOLECULES)
    assert reader.GetTagFormat() == 7 == qzmaestro.TAG_ALL
    assert reader.GetPerception() == 26 == qzmaestro.PERCEPTION_DEFAULT
    assert reader.GetConfig().GetNumThreads() in (1, 2)


def test_the_reader_keeps_its_own_copy_of_the_configuration():
    given = qzmaestro.QZMaestroReaderConfig(qzmaestro.TAG_NAME, qzmaestro.PERCEPTION_RINGS, 1)
    reader = qzmaestro.QZMaestroReader(SMALL_MOLECULES, given)
    given.SetTags(qzmaestro.TAG_NONE)
    given.SetPerception(qzmaestro.PERCEPTION_ALL)
    assert (reader.GetTagFormat(), reader.GetPerception()) == (4, 2)
    copy = reader.GetConfig()
    assert isinstance(copy, qzmaestro.QZMaestroReaderConfig) and copy.thisown
    copy.SetTags(qzmaestro.TAG_TYPE)
    assert reader.GetConfig().GetTags() == 4 and reader.GetTagFormat() == 4


@pytest.mark.parametrize("threads", [1, 2])
def test_moving_a_reader_continues_from_the_same_position(threads):
    old = qzmaestro.QZMaestroReader(SMALL_MOLECULES, config(threads))
    mol = qzchem.QZGraphMol()
    assert old.Read(mol) and mol.GetTitle() == "ethanol"
    new = qzmaestro.QZMaestroReader(old)
    assert [m.GetTitle() for m in read_molecules(new)] == ["aspirin", "caffeine",
                                                           "glycine zwitterion"]
    with pytest.raises(RuntimeError) as second:
        qzmaestro.QZMaestroReader(old)
    assert str(second.value) == (
        "in method 'new_QZMaestroReader', cannot release ownership as memory is not owned for "
        "argument 1 of type 'QZMaestro::QZMaestroReader &&'")
    for method, args in ((old.Read, (mol,)), (old.GetPerception, ()), (old.GetTagFormat, ()),
                         (old.GetConfig, ())):
        with pytest.raises(TypeError, match="^invalid null reference in method 'QZMaestroReader_"):
            method(*args)
    del method
    del old  # destroys nothing: the library object went to `new`
    assert new.GetPerception() == 26


def test_a_reader_given_up_before_the_end_stops_its_threads():
    reader = qzmaestro.QZMaestroReader(SMALL_MOLECULES, config(2))
    assert reader.Read(qzchem.QZGraphMol())
    del reader


def test_an_unreadable_entry_raises_at_its_position(tmp_path):
    bad = tmp_path / "truncated.mae"
    text = open(SMALL_MOLECULES).read()
    bad.write_text(text[:text.index("aspirin") + 200])
    for threads in (1, 2):
        reader = qzmaestro.QZMaestroReader(str(bad), config(threads))
        mol = qzchem.QZGraphMol()
        assert reader.Read(mol) and mol.GetTitle() == "ethanol"
        with pytest.raises(OSError, match="^Error reading CT block: "):
            reader.Read(mol)


@pytest.mark.parametrize("threads", [1, 2])
def test_missing_files(tmp_path, threads):
    # A file that cannot be opened, plain or gzip, is an error of the constructor.
    for name in ("missing.mae", "missing.maegz"):
        missing = str(tmp_path / name)
        with pytest.raises(FileNotFoundError) as raised:
            qzmaestro.QZMaestroReader(missing, config(threads))
        assert raised.value.strerror == (f"Failed to open Maestro file '{missing}': "
                                         "No such file or directory")


READER_PROTOTYPES = (
    "Wrong number or type of arguments for overloaded function 'new_QZMaestroReader'.\n"
    "  Possible C/C++ prototypes are:\n"
    "    QZMaestro::QZMaestroReader::QZMaestroReader(std::string const &,"
    "QZMaestro::QZMaestroReaderConfig)\n"
    "    QZMaestro::QZMaestroReader::QZMaestroReader(std::string const &)\n"
    "    QZMaestro::QZMaestroReader::QZMaestroReader(QZMaestro::QZMaestroReader &&)\n")


@pytest.mark.parametrize("args, error, message", [
    ((), TypeError, READER_PROTOTYPES),
    ((SMALL_MOLECULES, None), TypeError, READER_PROTOTYPES),
    ((SMALL_MOLECULES, qzmaestro.QZMaestroWriterConfig()), TypeError, READER_PROTOTYPES),
    ((SMALL_MOLECULES, 26), TypeError, READER_PROTOTYPES),
    ((SMALL_MOLECULES, qzmaestro.QZMaestroReaderConfig(), 1), TypeError,
     "new_QZMaestroReader expected at most 2 arguments, got 3\nAdditional information:\n"
     + READER_PROTOTYPES),
    ((None,), TypeError,
     "invalid null reference in method 'new_QZMaestroReader', argument 1 of type "
     "'std::string const &'"),
    ((None, qzmaestro.QZMaestroReaderConfig()), TypeError,
     "invalid null reference in method 'new_QZMaestroReader', argument 1 of type "
     "'std::string const &'"),
    (("a\0b.mae",), ValueError,
     "in method 'new_QZMaestroReader', argument 1: embedded null character in file name"),
])
def test_constructor_argument_errors(args, error, message):
    with pytest.raises(error) as raised:
        qzmaestro._qzmaestro.new_QZMaestroReader(*args)
    assert str(raised.value) == message


@pytest.mark.parametrize("argument, message", [
    (None, "Null reference."),
    (qzmaestro.MaestroMol, "Expected QZMolBase-derived object."),
    (qzchem.QZDesignUnit, "Expected QZMolBase-derived object."),
])
def test_read_refuses_what_is_no_molecule(argument, message):
    reader = qzmaestro.QZMaestroReader(SMALL_MOLECULES)
    with pytest.raises(TypeError) as raised:
        reader.Read(argument() if argument else None)
    assert str(raised.value) == message
    mol = qzchem.QZGraphMol()
    assert reader.Read(mol) and mol.GetTitle() == "ethanol"


@pytest.mark.parametrize("function, type_text", [
    ("QZMaestroReader_Read", "QZMaestro::QZMaestroReader *"),
    ("QZMaestroReader_GetPerception", "QZMaestro::QZMaestroReader const *"),
    ("QZMaestroReader_GetTagFormat", "QZMaestro::QZMaestroReader const *"),
    ("QZMaestroReader_GetConfig", "QZMaestro::QZMaestroReader const *"),
])
def test_the_object_argument(function, type_text):
    call = getattr(qzmaestro._qzmaestro, function)
    args = (qzchem.QZGraphMol(),) if function.endswith("_Read") else ()
    with pytest.raises(TypeError) as raised:
        call(qzmaestro.MaestroReader(SMALL_MOLECULES), *args)
    assert str(raised.value) == "in method '%s', argument 1 of type '%s'" % (function, type_text)
    with pytest.raises(TypeError) as raised:
        call(None, *args)
    assert str(raised.value) == "invalid null reference in method '%s', argument 1 of type '%s'" % (
        function, type_text)


def test_calls_keep_the_reference_counts_of_their_arguments():
    reader = qzmaestro.QZMaestroReader(SMALL_MOLECULES)
    mol = qzchem.QZGraphMol()
    wrong = qzmaestro.MaestroMol()
    before = [sys.getrefcount(obj) for obj in (reader, mol, wrong)]
    for _ in range(3):
        reader.Read(mol)
        with pytest.raises(TypeError):
            reader.Read(wrong)
        reader.GetConfig()
    assert [sys.getrefcount(obj) for obj in (reader, mol, wrong)] == before
