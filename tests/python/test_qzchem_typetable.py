"""The two roads by which the Maestro module accepts the stand-in's objects: the shared type table
(either import order) and, with the stand-in keeping its table private, the instance test alone. A bare
wrapper tells them apart: it converts only through a shared table."""

import pytest

CHECK = """
import os
order = os.environ["IMPORT_ORDER"].split(",")
modules = {{}}
for name in order:
    modules[name] = __import__("quorvane." + name, fromlist=["x"])
qzchem = modules["qzchem"]
from quorvane import _qzmaestro
mol, unit = qzchem.QZGraphMol(), qzchem.QZDesignUnit()
assert _qzmaestro.QZReadMaestro({mae!r}, mol) is True
assert mol.NumAtoms() == 8
qzmol = qzchem.QZMol()
assert _qzmaestro.QZReadMaestro({mae!r}, qzmol) is True and qzmol.NumConfs() == 1
assert _qzmaestro.QZReadMaestroDesignUnit({complex!r}, unit) is True
assert unit.GetComponents()
try:
    _qzmaestro.QZReadMaestro({mae!r}, mol.this)
    print("bare wrapper accepted")
except TypeError as error:
    print("bare wrapper refused:", str(error).splitlines()[0])
"""


def run(python_process, test_data, order, private):
    folder = test_data / "maestro" / "python"
    code = CHECK.format(mae=str(folder / "charged_pair.mae"), complex=str(folder / "complex.mae"))
    done = python_process(code, env={"IMPORT_ORDER": order}, private_stand_in=private)
    assert done.returncode == 0, done.stderr
    return done.stdout.strip()


@pytest.mark.parametrize("order", ["qzchem,qzmaestro", "qzmaestro,qzchem"])
def test_shared_table_converts_bare_wrappers(python_process, test_data, order):
    assert run(python_process, test_data, order, private=False) == "bare wrapper accepted"


@pytest.mark.parametrize("order", ["qzchem,qzmaestro", "qzmaestro,qzchem"])
def test_private_table_leaves_the_instance_test(python_process, test_data, order):
    assert run(python_process, test_data, order, private=True) == (
        "bare wrapper refused: Wrong number or type of arguments for overloaded function "
        "'QZReadMaestro'.")


def test_private_table_keeps_the_stand_in_working(python_process):
    done = python_process("""
        from quorvane import qzchem
        mol = qzchem.QZGraphMol()
        assert qzchem.QZParseSmiles(mol, "CCO") and mol.NumAtoms() == 3
        assert [a.GetIdx() for a in mol.GetAtoms(qzchem.QZHasAtomicNum(8))] == [2]
        print(qzchem.QZMol(mol).NumAtoms())
    """, private_stand_in=True)
    assert (done.returncode, done.stdout.strip()) == (0, "3"), done.stderr


def test_private_table_switch_after_execution_is_refused(python_process):
    # Once the table is published, other modules may already hold its descriptors.
    done = python_process("""
        from quorvane import _qzchem
        try:
            _qzchem.KeepTypeTablePrivate()
        except RuntimeError as error:
            print(error)
    """)
    assert done.returncode == 0, done.stderr
    assert done.stdout.strip() == ("KeepTypeTablePrivate: the type table is already shared; call it "
                                   "before the module is executed")
