"""MaestroReader: the entries of Maestro files as records, the record round trip through
MaestroWriter, moves, constructor overloads and the argument messages of both record classes."""

import pytest

from quorvane import qzmaestro

from maestro_examples import (HEAVY_ATOM_TITLES, HEAVY_ATOMS, SMALL_MOLECULE_ENTRIES,
                              SMALL_MOLECULES, read_records, record_content, record_summary)


def test_reads_every_entry_in_file_order():
    assert record_summary(read_records(SMALL_MOLECULES)) == SMALL_MOLECULE_ENTRIES


def test_read_at_the_end_leaves_the_record_untouched():
    reader = qzmaestro.MaestroReader(SMALL_MOLECULES)
    record = qzmaestro.MaestroMol()
    while reader.Read(record):
        pass
    assert record.title == "glycine zwitterion"
    assert reader.Read(record) is False
    assert record.title == "glycine zwitterion"


def test_reads_gzip_files_by_name():
    assert [r.title for r in read_records(HEAVY_ATOMS)] == HEAVY_ATOM_TITLES


@pytest.mark.parametrize("suffix", [".mae", ".maegz", ".mae.gz"])
def test_records_survive_a_write_and_read_back(tmp_path, suffix):
    original = read_records(SMALL_MOLECULES)
    out = str(tmp_path / ("copy" + suffix))
    writer = qzmaestro.MaestroWriter(out)
    for record in original:
        assert writer.Write(record) is True
    writer.Close()
    assert [record_content(r) for r in read_records(out)] == [record_content(r) for r in original]


def test_a_missing_file_raises_oserror_with_the_library_text(tmp_path):
    missing = str(tmp_path / "missing.mae")
    with pytest.raises(OSError) as raised:
        qzmaestro.MaestroReader(missing)
    # The library's text, with the system's errno and the name beside it.
    assert raised.value.strerror.startswith("Failed to open Maestro file '" + missing + "': ")
    assert raised.value.filename == missing


def test_moving_a_reader_continues_at_the_same_entry():
    old = qzmaestro.MaestroReader(SMALL_MOLECULES)
    record = qzmaestro.MaestroMol()
    assert old.Read(record)
    new = qzmaestro.MaestroReader(old)
    assert new.Read(record) and record.title == "aspirin"
    assert old.thisown is False
    with pytest.raises(RuntimeError) as second:
        qzmaestro.MaestroReader(old)
    assert str(second.value) == (
        "in method 'new_MaestroReader', cannot release ownership as memory is not owned for "
        "argument 1 of type 'QZMaestro::MaestroReader &&'")
    with pytest.raises(TypeError, match="^invalid null reference in method 'MaestroReader_Read'"):
        old.Read(record)


def test_a_reader_that_does_not_own_its_object_cannot_be_moved_from():
    reader = qzmaestro.MaestroReader(SMALL_MOLECULES)
    reader.this.disown()
    with pytest.raises(RuntimeError, match="cannot release ownership"):
        qzmaestro.MaestroReader(reader)
    reader.this.acquire()


READER_PROTOTYPES = (
    "Wrong number or type of arguments for overloaded function 'new_MaestroReader'.\n"
    "  Possible C/C++ prototypes are:\n"
    "    QZMaestro::MaestroReader::MaestroReader(std::string const &)\n"
    "    QZMaestro::MaestroReader::MaestroReader(QZMaestro::MaestroReader &&)\n")

@pytest.mark.parametrize("call, message", [
    (lambda: qzmaestro._qzmaestro.new_MaestroReader(), READER_PROTOTYPES),
    (lambda: qzmaestro.MaestroReader(3), READER_PROTOTYPES),
    (lambda: qzmaestro.MaestroReader(qzmaestro.MaestroMol()), READER_PROTOTYPES),
    (lambda: qzmaestro.MaestroReader("a", "b"),
     "new_MaestroReader expected at most 1 arguments, got 2\nAdditional information:\n"
     + READER_PROTOTYPES),
    (lambda: qzmaestro.MaestroReader(None),
     "invalid null reference in method 'new_MaestroReader', argument 1 of type "
     "'std::string const &'"),
    # A str that is no valid UTF-8 (a lone surrogate) fails the text test of the dispatch.
    (lambda: qzmaestro.MaestroReader("\udcff.mae"), READER_PROTOTYPES),
])
def test_constructor_argument_errors(call, message):
    with pytest.raises(TypeError) as error:
        call()
    assert str(error.value) == message


@pytest.mark.parametrize("function, argument, message", [
    ("MaestroReader_Read", qzmaestro.MaestroAtom,
     "in method 'MaestroReader_Read', argument 2 of type 'QZMaestro::MaestroMol &'"),
    ("MaestroReader_Read", lambda: None,
     "invalid null reference in method 'MaestroReader_Read', argument 2 of type "
     "'QZMaestro::MaestroMol &'"),
    ("MaestroWriter_Write", qzmaestro.MaestroBond,
     "in method 'MaestroWriter_Write', argument 2 of type 'QZMaestro::MaestroMol const &'"),
    ("MaestroWriter_Write", lambda: None,
     "invalid null reference in method 'MaestroWriter_Write', argument 2 of type "
     "'QZMaestro::MaestroMol const &'"),
])
def test_record_argument_errors(tmp_path, function, argument, message):
    stream = (qzmaestro.MaestroReader(SMALL_MOLECULES) if function.startswith("MaestroReader")
              else qzmaestro.MaestroWriter(str(tmp_path / "w.mae")))
    with pytest.raises(TypeError) as error:
        getattr(qzmaestro._qzmaestro, function)(stream, argument())
    assert str(error.value) == message


@pytest.mark.parametrize("function, type_text", [
    ("MaestroReader_Read", "QZMaestro::MaestroReader *"),
    ("MaestroWriter_Write", "QZMaestro::MaestroWriter *"),
])
def test_the_object_argument_is_checked_first(function, type_text):
    with pytest.raises(TypeError) as error:
        getattr(qzmaestro._qzmaestro, function)(qzmaestro.MaestroMol(), None)
    assert str(error.value) == "in method '%s', argument 1 of type '%s'" % (function, type_text)


def test_count_errors_and_none_as_object():
    module = qzmaestro._qzmaestro
    with pytest.raises(TypeError, match="^MaestroReader_Read expected 2 arguments, got 1$"):
        module.MaestroReader_Read(qzmaestro.MaestroReader(SMALL_MOLECULES))
    with pytest.raises(TypeError, match="^invalid null reference in method 'MaestroWriter_Close', "
                                        "argument 1 of type 'QZMaestro::MaestroWriter \\*'$"):
        module.MaestroWriter_Close(None)
    assert module.delete_MaestroReader(None) is None
    with pytest.raises(TypeError, match="^in method 'delete_MaestroWriter', argument 1 of type "
                                        "'QZMaestro::MaestroWriter \\*'$"):
        module.delete_MaestroWriter(qzmaestro.MaestroReader(SMALL_MOLECULES))


def test_delete_of_a_moved_from_object_destroys_nothing():
    old = qzmaestro.MaestroReader(SMALL_MOLECULES)
    new = qzmaestro.MaestroReader(old)
    assert qzmaestro._qzmaestro.delete_MaestroReader(old) is None
    record = qzmaestro.MaestroMol()
    assert new.Read(record) and record.title == "ethanol"


def test_views_of_single_atoms_and_bonds_retire_when_read_refills_the_record():
    reader = qzmaestro.MaestroReader(SMALL_MOLECULES)
    record = qzmaestro.MaestroMol()
    assert reader.Read(record)
    atom, bond, atoms = record.atoms[0], record.bonds[0], record.atoms
    assert reader.Read(record)
    with pytest.raises(TypeError, match="^invalid null reference in method 'MaestroAtom_x_get'"):
        atom.x
    with pytest.raises(TypeError,
                       match="^invalid null reference in method 'MaestroBond_order_get'"):
        bond.order
    # The view of the whole vector shows the new entry.
    assert len(atoms) == 21


def test_views_stay_valid_when_read_finds_no_more_entries(tmp_path):
    out = str(tmp_path / "one.mae")
    writer = qzmaestro.MaestroWriter(out)
    writer.Write(read_records(SMALL_MOLECULES)[0])
    writer.Close()
    reader = qzmaestro.MaestroReader(out)
    record = qzmaestro.MaestroMol()
    assert reader.Read(record)
    atom = record.atoms[2]
    assert reader.Read(record) is False
    assert atom.atomic_number == 8
