"""Malformed Maestro files never end the interpreter: each is read through QZReadMaestro in its own
process, which must exit normally after printing the exception class or the boolean result."""

import pathlib

import pytest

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
