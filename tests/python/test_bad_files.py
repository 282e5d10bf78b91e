"""Malformed Maestro files never end the interpreter: each is read through QZReadMaestro in its own
process, which must exit normally after printing the exception class or the boolean result. Files
that cannot be opened, files of other text, text nested too deep and atomic numbers outside the
elements raise clear errors on every reader; thread counts are clamped to the machine; a backslash
escape where maeparser's read ends is read."""

import errno
import gzip
import os
import pathlib

import pytest

from quorvane import qzchem, qzmaestro

from conftest import REPO, TEST_DATA

MALFORMED = sorted((TEST_DATA / "maestro" / "python").glob("*"))
FUZZ_CORPUS = sorted((REPO / "fuzz" / "corpus" / "maestro").glob("*"))

# Reads the file into both molecule classes and into a design unit.
READER = """
import sys
from quorvane import _qzmaestro, qzchem
for target in (qzchem.QZGraphMol(), qzchem.QZMol()):
    try:
        print(_qzmaestro.QZReadMaestro(sys.argv[1], target))
    except Exception as error:
        print(type(error).__name__)
try:
    print(_qzmaestro.QZReadMaestroDesignUnit(sys.argv[1], qzchem.QZDesignUnit()))
except Exception as error:
    print(type(error).__name__)
"""

OUTCOMES = {"True", "False", "OSError", "ValueError", "RuntimeError"}


def read_in_subprocess(python_process, path):
    code = f"import sys; sys.argv[1:] = [{str(path)!r}]\n" + READER
    result = python_process(code, timeout=120)
    assert result.returncode == 0, (path.name, result.returncode, result.stderr[-2000:])
    lines = result.stdout.split()
    assert len(lines) == 3 and set(lines) <= OUTCOMES, (path.name, result.stdout)
    return lines


# What each fixture must give; the rest only has to be survived.
EXPECTED = {
    "bad_block.mae": "OSError",
    "bad_bond_index.mae": "ValueError",
    "bad_numbers.mae": "OSError",
    "binary_junk.mae": "OSError",
    "charged_pair.mae": "True",
    "complex.mae": "True",
    "no_entry.mae": "False",
    "truncated.mae": "OSError",
    "truncated.maegz": "OSError",
}


def test_every_malformed_fixture_has_an_expectation():
    assert sorted(path.name for path in MALFORMED) == sorted(EXPECTED)


@pytest.mark.parametrize("path", MALFORMED, ids=lambda path: path.name)
def test_malformed_fixture(python_process, path):
    assert read_in_subprocess(python_process, path) == [EXPECTED[path.name]] * 3


@pytest.mark.skipif(not FUZZ_CORPUS, reason="no fuzz corpus")
@pytest.mark.parametrize("path", FUZZ_CORPUS, ids=lambda path: path.name)
def test_fuzz_corpus_file(python_process, path):
    read_in_subprocess(python_process, pathlib.Path(path))


# Every reader of the module, each reading path to its end (or its first entry); the result is
# what the last call gave.
def read_with(reader, path):
    if reader == "QZReadMaestro":
        return qzmaestro.QZReadMaestro(str(path), qzchem.QZGraphMol())
    if reader == "QZReadMaestroDesignUnit":
        return qzmaestro.QZReadMaestroDesignUnit(str(path), qzchem.QZDesignUnit())
    if reader == "MaestroReader":
        opened, target = qzmaestro.MaestroReader(str(path)), qzmaestro.MaestroMol()
    elif reader == "QZMaestroDesignUnitReader":
        opened, target = qzmaestro.QZMaestroDesignUnitReader(str(path)), qzchem.QZDesignUnit()
    else:
        config = qzmaestro.QZMaestroReaderConfig()
        config.SetNumThreads(int(reader.rsplit(" ", 1)[1]))
        opened, target = qzmaestro.QZMaestroReader(str(path), config), qzchem.QZGraphMol()
    while opened.Read(target):
        pass
    return False


READERS = ["QZReadMaestro", "QZMaestroReader 1", "QZMaestroReader 3", "QZReadMaestroDesignUnit",
           "QZMaestroDesignUnitReader", "MaestroReader"]


@pytest.mark.parametrize("reader", READERS)
@pytest.mark.parametrize("suffix", [".mae", ".maegz"])
def test_a_missing_file_is_file_not_found(tmp_path, reader, suffix):
    path = tmp_path / ("missing" + suffix)
    with pytest.raises(FileNotFoundError) as raised:
        read_with(reader, path)
    assert raised.value.errno == errno.ENOENT
    assert raised.value.filename == str(path)
    assert raised.value.strerror == f"Failed to open Maestro file '{path}': No such file or directory"


@pytest.mark.parametrize("reader", READERS)
@pytest.mark.parametrize("suffix", [".mae", ".maegz"])
def test_a_directory_is_refused_when_opened(tmp_path, reader, suffix):
    path = tmp_path / ("folder" + suffix)
    path.mkdir()
    with pytest.raises(IsADirectoryError) as raised:
        read_with(reader, path)
    assert raised.value.errno == errno.EISDIR
    assert raised.value.filename == str(path)


@pytest.mark.parametrize("reader", READERS)
@pytest.mark.parametrize("suffix", [".mae", ".maegz"])
def test_a_file_of_other_text_raises_naming_the_file(tmp_path, reader, suffix):
    path = tmp_path / ("words" + suffix)
    path.write_text("This is not a Maestro file.\n")
    with pytest.raises(OSError) as raised:
        read_with(reader, path)
    assert str(raised.value).startswith("Error reading CT block: ")
    assert str(raised.value).endswith(f" (file '{path}')")
    assert raised.value.errno is None


# Text nested this deep would exhaust maeparser's recursion and end the interpreter; each reader
# raises instead, in a process of its own so that a crash fails only this test.
NESTING_READER = """
import sys
sys.path.insert(0, {tests!r})
from test_bad_files import read_with
try:
    read_with({reader!r}, {path!r})
    print("no error")
except OSError as error:
    print(type(error).__name__, str(error))
"""


def nested_text(levels, level):
    return ("f_m_ct {\n  s_m_title\n  :::\n  deep\n" + level * levels + "}\n" * levels + "}\n")


# Plain blocks, and blocks whose property value is a closing brace, which maeparser takes for text.
@pytest.mark.parametrize("level", ["m_nest {\n:::\n", "m_nest { s_m_v ::: }\n"])
@pytest.mark.parametrize("reader", READERS)
@pytest.mark.parametrize("name,levels", [("nested.mae", 30000), ("nested.maegz", 100000)])
def test_deep_nesting_raises_instead_of_crashing(python_process, tmp_path, reader, name, levels,
                                                 level):
    path = tmp_path / name
    text = nested_text(levels, level).encode()
    path.write_bytes(gzip.compress(text) if name.endswith(".maegz") else text)
    code = NESTING_READER.format(tests=str(pathlib.Path(__file__).parent), reader=reader,
                                 path=str(path))
    result = python_process(code, timeout=120)
    assert result.returncode == 0, result.stderr[-2000:]
    assert result.stdout.startswith("OSError "), result.stdout
    assert "Maestro text nested deeper than 64 levels at line " in result.stdout


# maeparser fails an assertion, ending the interpreter, where a backslash that escapes a byte of a
# quoted value is the last byte of its buffer: here byte 16383, the last of the first read.
BOUNDARY_READER = """
from quorvane import qzmaestro
reader, record = qzmaestro.MaestroReader({path!r}), qzmaestro.MaestroMol()
print(reader.Read(record), record.title)
"""


def test_an_escape_at_the_end_of_a_read_is_read_whole(python_process, tmp_path):
    head = ("{\n  s_m_m2io_version\n  :::\n  2.0.0\n}\n\n"
            "f_m_ct {\n s_m_padding\n s_m_title\n :::\n \"")
    text = head + "x" * (16383 - len(head) - 4) + '" "t\\\\y"\n}\n'
    assert text[16383] == "\\"
    path = tmp_path / "escape.mae"
    path.write_text(text)
    result = python_process(BOUNDARY_READER.format(path=str(path)), timeout=60)
    assert result.returncode == 0, result.stderr[-2000:]
    assert result.stdout == "True t\\y\n"


def atom_entry(title, atomic_number):
    return (f'f_m_ct {{\n  s_m_title\n  :::\n  "{title}"\n  m_atom[1] {{\n    i_m_atomic_number\n'
            f"    r_m_x_coord\n    :::\n    1 {atomic_number} 0.0\n    :::\n  }}\n}}\n")


@pytest.mark.parametrize("threads", [1, 2])
def test_atomic_numbers_outside_the_elements_are_value_errors(tmp_path, threads):
    path = tmp_path / "elements.mae"
    path.write_text(atom_entry("minus", -4) + atom_entry("carbon", 6) + atom_entry("beyond", 119))
    config = qzmaestro.QZMaestroReaderConfig()
    config.SetNumThreads(threads)
    reader = qzmaestro.QZMaestroReader(str(path), config)
    mol = qzchem.QZGraphMol()
    with pytest.raises(ValueError, match="^Entry 'minus': atom 1 has atomic number -4, not one of "
                                         "0 to 118$"):
        reader.Read(mol)
    assert reader.Read(mol) and mol.GetTitle() == "carbon"
    with pytest.raises(ValueError, match="^Entry 'beyond': atom 1 has atomic number 119, "):
        reader.Read(mol)
    assert not reader.Read(mol)


def test_a_million_threads_are_clamped_to_the_machine():
    config = qzmaestro.QZMaestroReaderConfig()
    config.SetNumThreads(1000000)
    reader = qzmaestro.QZMaestroReader(str(TEST_DATA / "maestro" / "python" / "complex.mae"), config)
    assert reader.GetConfig().GetNumThreads() == (os.cpu_count() or 1)
    assert reader.Read(qzchem.QZGraphMol())
