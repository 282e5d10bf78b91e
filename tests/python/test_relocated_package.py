"""The built package is relocatable: the extension modules find libqzchem relative to themselves, so
a copy of the package and its library loads the copied library and nothing of the build tree it was
linked in."""

import pathlib
import shutil

import pytest

import quorvane

from conftest import TEST_DATA

PACKAGE_ROOT = pathlib.Path(quorvane.__file__).resolve().parents[1]  # build/python
BUILD = PACKAGE_ROOT.parent

USE_BOTH_MODULES = """
import sys
from quorvane import qzchem, qzmaestro
mol = qzchem.QZGraphMol()
assert qzmaestro.QZReadMaestro({fixture!r}, mol), "read failed"
assert qzmaestro.QZWriteMaestro({written!r}, mol), "write failed"
copy = qzchem.QZGraphMol()
assert qzmaestro.QZReadMaestro({written!r}, copy), "read back failed"
print(mol.NumAtoms(), copy.NumAtoms())
with open("/proc/self/maps") as maps:
    print(*sorted({{line.split()[-1] for line in maps if "libqzchem" in line or "_qz" in line}}))
"""


@pytest.mark.skipif(not (BUILD / "lib").is_dir(), reason="the package is not in a build tree")
def test_copied_package_loads_its_own_library(python_process, tmp_path):
    copy = tmp_path / "copy"
    shutil.copytree(PACKAGE_ROOT, copy / "python", symlinks=True)
    shutil.copytree(BUILD / "lib", copy / "lib", symlinks=True)
    code = USE_BOTH_MODULES.format(fixture=str(TEST_DATA / "maestro" / "python" / "charged_pair.mae"),
                                   written=str(tmp_path / "written.maegz"))
    # The original tree stays where it is (renaming it would break a build running in it): a run
    # path into it would be found first, so the copy passes only when everything it maps is its own.
    result = python_process(code, env={"PYTHONPATH": str(copy / "python")})
    assert result.returncode == 0, result.stderr
    counts, mapped = result.stdout.splitlines()
    assert counts.split() == ["8", "8"]
    mapped = mapped.split()
    assert len(mapped) == 3, mapped  # the library and both extension modules
    assert all(path.startswith(str(copy)) for path in mapped), mapped
