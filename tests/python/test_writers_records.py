"""MaestroWriter: records written in create and append mode, Close, the destructor, moves and the
constructor overloads."""

import pytest

from quorvane import qzmaestro

from maestro_examples import SMALL_MOLECULE_ENTRIES, SMALL_MOLECULES, read_records, record_summary


def test_append_mode_adds_entries_after_the_existing_ones(tmp_path):
    records = read_records(SMALL_MOLECULES)
    out = str(tmp_path / "appended.mae")
    first = qzmaestro.MaestroWriter(out, qzmaestro.WRITE_CREATE)
    first.Write(records[0])
    first.Close()
    second = qzmaestro.MaestroWriter(out, qzmaestro.WRITE_APPEND)
    second.Write(records[1])
    second.Close()
    assert record_summary(read_records(out)) == SMALL_MOLECULE_ENTRIES[:2]


def test_create_mode_replaces_an_existing_file(tmp_path):
    records = read_records(SMALL_MOLECULES)
    out = str(tmp_path / "replaced.mae")
    for record in records[:2]:
        writer = qzmaestro.MaestroWriter(out)
        writer.Write(record)
        writer.Close()
    assert record_summary(read_records(out)) == SMALL_MOLECULE_ENTRIES[1:2]


def test_append_mode_is_refused_for_compressed_names(tmp_path):
    with pytest.raises(RuntimeError, match="^APPEND mode is not supported for compressed files$"):
        qzmaestro.MaestroWriter(str(tmp_path / "x.maegz"), qzmaestro.WRITE_APPEND)


def test_close_twice_is_harmless_and_write_after_close_is_refused(tmp_path):
    writer = qzmaestro.MaestroWriter(str(tmp_path / "closed.mae"))
    assert writer.Close() is None
    assert writer.Close() is None
    with pytest.raises(RuntimeError, match="^Cannot write to closed MaestroWriter$"):
        writer.Write(qzmaestro.MaestroMol())


def test_deleting_the_writer_finishes_the_file(tmp_path):
    out = str(tmp_path / "deleted.maegz")
    writer = qzmaestro.MaestroWriter(out)
    writer.Write(read_records(SMALL_MOLECULES)[2])
    del writer
    assert record_summary(read_records(out)) == SMALL_MOLECULE_ENTRIES[2:3]


def test_moving_a_writer_keeps_writing_into_the_same_file(tmp_path):
    records = read_records(SMALL_MOLECULES)
    out = str(tmp_path / "moved.mae")
    old = qzmaestro.MaestroWriter(out)
    old.Write(records[0])
    new = qzmaestro.MaestroWriter(old)
    new.Write(records[3])
    new.Close()
    with pytest.raises(TypeError, match="^invalid null reference in method 'MaestroWriter_Close'"):
        old.Close()
    with pytest.raises(RuntimeError) as second:
        qzmaestro.MaestroWriter(old)
    assert str(second.value) == (
        "in method 'new_MaestroWriter', cannot release ownership as memory is not owned for "
        "argument 1 of type 'QZMaestro::MaestroWriter &&'")
    assert [r.title for r in read_records(out)] == ["ethanol", "glycine zwitterion"]


WRITER_PROTOTYPES = (
    "Wrong number or type of arguments for overloaded function 'new_MaestroWriter'.\n"
    "  Possible C/C++ prototypes are:\n"
    "    QZMaestro::MaestroWriter::MaestroWriter(std::string const &,"
    "QZMaestro::QZMaestroWriteMode)\n"
    "    QZMaestro::MaestroWriter::MaestroWriter(std::string const &)\n"
    "    QZMaestro::MaestroWriter::MaestroWriter(QZMaestro::MaestroWriter &&)\n")


@pytest.mark.parametrize("args, message", [
    ((), WRITER_PROTOTYPES),
    (("x.mae", 1.0), WRITER_PROTOTYPES),
    (("x.mae", None), WRITER_PROTOTYPES),
    (("x.mae", 0, 0),
     "new_MaestroWriter expected at most 2 arguments, got 3\nAdditional information:\n"
     + WRITER_PROTOTYPES),
    # A mode out of the int range fails the dispatch test.
    (("x.mae", 2**31), WRITER_PROTOTYPES),
    ((None, 0),
     "invalid null reference in method 'new_MaestroWriter', argument 1 of type "
     "'std::string const &'"),
])
def test_constructor_argument_errors(args, message):
    with pytest.raises(TypeError) as error:
        qzmaestro._qzmaestro.new_MaestroWriter(*args)
    assert str(error.value) == message


def test_true_is_taken_as_the_append_mode(tmp_path):
    out = str(tmp_path / "bool.mae")
    records = read_records(SMALL_MOLECULES)
    writer = qzmaestro.MaestroWriter(out)
    writer.Write(records[0])
    writer.Close()
    writer = qzmaestro.MaestroWriter(out, True)
    writer.Write(records[1])
    writer.Close()
    assert len(read_records(out)) == 2
