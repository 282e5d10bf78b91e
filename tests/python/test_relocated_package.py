"""The built package is relocatable: the extension modules find libqzchem relative to themselves, so
a copy of the package and its library loads the copied library and nothing of the build tree it was
linked in."""

import os
import pathlib
import shutil
import subprocess
import sys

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


# Covers a folder with an empty one for the command that follows, in a mount namespace of the
# command's own: the build tree is gone for it and stays in place for everything else running in it.
HIDE_FOLDER = ["unshare", "--mount", "sh", "-c", 'mount -t tmpfs qz-hidden "$0" && exec "$@"']


def can_hide_folders():
    if shutil.which("unshare") is None:
        return False
    probe = subprocess.run(HIDE_FOLDER + [str(BUILD), "true"], capture_output=True)
    return probe.returncode == 0


@pytest.mark.skipif(not (BUILD / "lib").is_dir(), reason="the package is not in a build tree")
def test_copied_package_loads_its_own_library(tmp_path):
    copy = tmp_path / "copy"
    shutil.copytree(PACKAGE_ROOT, copy / "python", symlinks=True)
    shutil.copytree(BUILD / "lib", copy / "lib", symlinks=True)
    code = USE_BOTH_MODULES.format(fixture=str(TEST_DATA / "maestro" / "python" / "charged_pair.mae"),
                                   written=str(tmp_path / "written.maegz"))
    env = dict(os.environ, PYTHONPATH=str(copy / "python"))
    command = [sys.executable, "-c", code]
    # Where the tree cannot be hidden, it stays in view: a run path into it would be found first, so
    # the copy still passes only when everything it maps is its own.
    if can_hide_folders():
        command = HIDE_FOLDER + [str(BUILD)] + command
    result = subprocess.run(command, env=env, capture_output=True, text=True, timeout=300)
    assert result.returncode == 0, result.stderr
    counts, mapped = result.stdout.splitlines()
    assert counts.split() == ["8", "8"]
    mapped = mapped.split()
    assert len(mapped) == 3, mapped  # the library and both extension modules
    assert all(path.startswith(str(copy)) for path in mapped), mapped
