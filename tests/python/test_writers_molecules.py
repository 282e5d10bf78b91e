"""QZMaestroWriter: toolkit molecules written in create and append mode, with a write mode or a
configuration, Close, moves, the constructor overloads and argument messages."""

import pytest

from quorvane import qzchem, qzmaestro

from maestro_examples import (SMALL_MOLECULE_ENTRIES, SMALL_MOLECULES, read_molecules, read_records,
                              record_summary)


def example_molecules():
    return read_molecules(qzmaestro.QZMaestroReader(SMALL_MOLECULES))


def write(file_name, molecules, *args):
    writer = qzmaestro.QZMaestroWriter(file_name, *args)
    results = [writer.Write(mol) for mol in molecules]
    writer.Close()
    return results


@pytest.mark.parametrize("suffix", [".mae", ".maegz", ".mae.gz"])
def test_molecules_written_read_back_with_their_counts(tmp_path, suffix):
    out = str(tmp_path / ("molecules" + suffix))
    assert write(out, example_molecules()) == [True] * 4
    assert record_summary(read_records(out)) == SMALL_MOLECULE_ENTRIES


def test_a_multi_conformer_molecule_gives_one_entry_per_conformer(tmp_path):
    mol = qzchem.QZMol()
    assert qzmaestro.QZMaestroReader(SMALL_MOLECULES).Read(mol)
    mol.NewConf([(float(i), 0.0, 0.0) for i in range(mol.GetMaxAtomIdx())])
    out = str(tmp_path / "conformers.mae")
    assert write(out, [mol]) == [True]
    records = read_records(out)
    assert record_summary(records) == [SMALL_MOLECULE_ENTRIES[0]] * 2
    assert [r.atoms[1].x for r in records] == [pytest.approx(0.392882), 1.0]


@pytest.mark.parametrize("append", [qzmaestro.WRITE_APPEND, "config"])
def test_append_mode_extends_the_file(tmp_path, append):
    molecules = example_molecules()
    out = str(tmp_path / "appended.mae")
    write(out, molecules[:1])
    if append == "config":
        append = qzmaestro.QZMaestroWriterConfig()
        append.SetMode(qzmaestro.WRITE_APPEND)
    write(out, molecules[1:3], append)
    assert record_summary(read_records(out)) == SMALL_MOLECULE_ENTRIES[:3]


def test_create_mode_replaces_the_file(tmp_path):
    molecules = example_molecules()
    out = str(tmp_path / "replaced.mae")
    write(out, molecules[:2])
    write(out, molecules[3:], qzmaestro.WRITE_CREATE)
    assert record_summary(read_records(out)) == SMALL_MOLECULE_ENTRIES[3:]


def test_the_configuration_is_read_when_the_writer_is_made(tmp_path):
    molecules = example_molecules()
    out = str(tmp_path / "config.mae")
    write(out, molecules[:1])
    config = qzmaestro.QZMaestroWriterConfig()
    config.SetMode(qzmaestro.WRITE_APPEND)
    writer = qzmaestro.QZMaestroWriter(out, config)
    config.SetMode(qzmaestro.WRITE_CREATE)
    del config
    writer.Write(molecules[1])
    writer.Close()
    assert record_summary(read_records(out)) == SMALL_MOLECULE_ENTRIES[:2]


@pytest.mark.parametrize("args", [(qzmaestro.WRITE_APPEND,), ("config",)])
def test_append_is_refused_for_compressed_names(tmp_path, args):
    if args == ("config",):
        config = qzmaestro.QZMaestroWriterConfig()
        config.SetMode(qzmaestro.WRITE_APPEND)
        args = (config,)
    with pytest.raises(RuntimeError, match="^APPEND mode is not supported for compressed files$"):
        qzmaestro.QZMaestroWriter(str(tmp_path / "x.maegz"), *args)


def test_close_twice_and_write_after_close(tmp_path):
    writer = qzmaestro.QZMaestroWriter(str(tmp_path / "closed.mae"))
    assert writer.Close() is None and writer.Close() is None
    with pytest.raises(RuntimeError, match="^Cannot write to closed MaestroWriter$"):
        writer.Write(qzchem.QZGraphMol())


def test_moving_a_writer_keeps_writing_into_the_same_file(tmp_path):
    molecules = example_molecules()
    out = str(tmp_path / "moved.maegz")
    old = qzmaestro.QZMaestroWriter(out)
    assert old.Write(molecules[0])
    new = qzmaestro.QZMaestroWriter(old)
    assert new.Write(molecules[1])
    with pytest.raises(RuntimeError) as second:
        qzmaestro.QZMaestroWriter(old)
    assert str(second.value) == (
        "in method 'new_QZMaestroWriter', cannot release ownership as memory is not owned for "
        "argument 1 of type 'QZMaestro::QZMaestroWriter &&'")
    with pytest.raises(TypeError, match="^invalid null reference in method "
                                        "'QZMaestroWriter_Write'"):
        old.Write(molecules[2])
    del old
    del new  # the destructor closes the output
    assert record_summary(read_records(out)) == SMALL_MOLECULE_ENTRIES[:2]


WRITER_PROTOTYPES = (
    "Wrong number or type of arguments for overloaded function 'new_QZMaestroWriter'.\n"
    "  Possible C/C++ prototypes are:\n"
    "    QZMaestro::QZMaestroWriter::QZMaestroWriter(std::string const &,"
    "QZMaestro::QZMaestroWriteMode)\n"
    "    QZMaestro::QZMaestroWriter::QZMaestroWriter(std::string const &)\n"
    "    QZMaestro::QZMaestroWriter::QZMaestroWriter(std::string const &,"
    "QZMaestro::QZMaestroWriterConfig const &)\n"
    "    QZMaestro::QZMaestroWriter::QZMaestroWriter(QZMaestro::QZMaestroWriter &&)\n")


@pytest.mark.parametrize("args, error, message", [
    ((), TypeError, WRITER_PROTOTYPES),
    (("x.mae", None), TypeError, WRITER_PROTOTYPES),
    (("x.mae", 1.5), TypeError, WRITER_PROTOTYPES),
    (("x.mae", qzmaestro.QZMaestroReaderConfig()), TypeError, WRITER_PROTOTYPES),
    (("x.mae", 0, 0), TypeError,
     "new_QZMaestroWriter expected at most 2 arguments, got 3\nAdditional information:\n"
     + WRITER_PROTOTYPES),
    ((None,), TypeError,
     "invalid null reference in method 'new_QZMaestroWriter', argument 1 of type "
     "'std::string const &'"),
    ((None, qzmaestro.QZMaestroWriterConfig()), TypeError,
     "invalid null reference in method 'new_QZMaestroWriter', argument 1 of type "
     "'std::string const &'"),
    (("x.mae", -2**31 - 1), TypeError, WRITER_PROTOTYPES),
    (("a\0b.mae", 0), ValueError,
     "in method 'new_QZMaestroWriter', argument 1: embedded null character in file name"),
])
def test_constructor_argument_errors(tmp_path, monkeypatch, args, error, message):
    monkeypatch.chdir(tmp_path)
    with pytest.raises(error) as raised:
        qzmaestro._qzmaestro.new_QZMaestroWriter(*args)
    assert str(raised.value) == message
    assert not (tmp_path / "a").exists()


@pytest.mark.parametrize("argument, message", [
    (lambda: None, "Null reference."),
    (qzchem.QZDesignUnit, "Expected QZMolBase-derived object."),
    (qzmaestro.MaestroMol, "Expected QZMolBase-derived object."),
])
def test_write_refuses_what_is_no_molecule(tmp_path, argument, message):
    writer = qzmaestro.QZMaestroWriter(str(tmp_path / "w.mae"))
    with pytest.raises(TypeError) as raised:
        writer.Write(argument())
    assert str(raised.value) == message


@pytest.mark.parametrize("function", ["QZMaestroWriter_Write", "QZMaestroWriter_Close"])
def test_the_object_argument(tmp_path, function):
    call = getattr(qzmaestro._qzmaestro, function)
    args = (qzchem.QZGraphMol(),) if function.endswith("Write") else ()
    with pytest.raises(TypeError) as raised:
        call(qzmaestro.MaestroWriter(str(tmp_path / "r.mae")), *args)
    assert str(raised.value) == (
        "in method '%s', argument 1 of type 'QZMaestro::QZMaestroWriter *'" % function)
