"""Both roads by which molecules of quorvane.qzchem reach _qzmaestro, each in a fresh process: the
shared type table (either import order) and the instance test (the stand-in keeping its table
private), and what happens when quorvane.qzchem cannot be imported or an object's "this" is some
other wrapper."""

import pytest

from quorvane import _qzmaestro

from conftest import TEST_DATA

FIXTURE = str(TEST_DATA / "maestro" / "python" / "charged_pair.mae")
# Whether the stand-in keeps its type table to itself.
PRIVATE = True
SHARED = False
ROADS = [pytest.param(SHARED, id="shared-table"), pytest.param(PRIVATE, id="instance-test")]

READ_OVERLOAD = (
    "Wrong number or type of arguments for overloaded function 'QZReadMaestro'.\n"
    "  Possible C/C++ prototypes are:\n"
    "    QZMaestro::QZReadMaestro(std::string const &,QZChem::QZMolBase &,"
    "QZMaestro::QZMaestroReaderConfig)\n"
    "    QZMaestro::QZReadMaestro(std::string const &,QZChem::QZMolBase &)\n")


def run(python_process, code, private):
    result = python_process(code, private_stand_in=private)
    assert result.returncode == 0, result.stderr
    return result.stdout.splitlines()


@pytest.mark.parametrize("private", ROADS)
@pytest.mark.parametrize("toolkit_first", [True, False], ids=["qzchem-first", "qzmaestro-first"])
def test_molecules_convert_in_either_import_order(python_process, private, toolkit_first):
    imports = ["from quorvane import qzchem", "from quorvane import _qzmaestro"]
    if not toolkit_first:
        imports.reverse()
    lines = run(python_process, "\n".join(imports) + f"""
for mol in (qzchem.QZGraphMol(), qzchem.QZMol()):
    print(_qzmaestro.QZReadMaestro({FIXTURE!r}, mol))
print(_qzmaestro.QZReadMaestroDesignUnit({FIXTURE!r}, qzchem.QZDesignUnit()))
""", private)
    assert lines == ["True", "True", "True"]


@pytest.mark.parametrize("private", ROADS)
def test_unimportable_toolkit_module_makes_molecules_unrecognised(python_process, private):
    # Blocked before the first look-up, the instance test fails and caches nothing; once the module
    # can be imported again the same molecule is accepted. With a shared table the molecule never
    # needs the instance test.
    lines = run(python_process, f"""
import sys
from quorvane import _qzmaestro, qzchem
mol = qzchem.QZGraphMol()
saved = sys.modules["quorvane.qzchem"]
sys.modules["quorvane.qzchem"] = None
try:
    print(_qzmaestro.QZReadMaestro({FIXTURE!r}, mol))
except TypeError as error:
    print(repr(str(error)))
sys.modules["quorvane.qzchem"] = saved
print(_qzmaestro.QZReadMaestro({FIXTURE!r}, mol))
""", private)
    first = "True" if private is SHARED else repr(READ_OVERLOAD)
    assert lines == [first, "True"]


def test_class_found_once_is_kept_when_the_module_goes_away(python_process):
    lines = run(python_process, f"""
import sys
from quorvane import _qzmaestro, qzchem
print(_qzmaestro.QZReadMaestro({FIXTURE!r}, qzchem.QZGraphMol()))
mol = qzchem.QZMol()
sys.modules["quorvane.qzchem"] = None
print(_qzmaestro.QZReadMaestro({FIXTURE!r}, mol))
""", PRIVATE)
    assert lines == ["True", "True"]


@pytest.mark.parametrize("private", ROADS)
def test_instance_whose_this_is_another_wrapper_is_refused(python_process, private):
    # A molecule subclass carrying an error object or a design unit in "this" must not be taken
    # for a molecule (the raw pointer would be read as one).
    lines = run(python_process, f"""
from quorvane import _qzmaestro, qzchem

class Impostor(qzchem.QZMolBase):
    def __init__(self, wrapper):
        self.this = wrapper

wrappers = [_qzmaestro.new_QZMaestroError("not a molecule"), qzchem.QZDesignUnit().this]
if hasattr(_qzmaestro, "new_MaestroAtom"):
    wrappers.append(_qzmaestro.new_MaestroAtom())
print(len(wrappers))
for wrapper in wrappers:
    try:
        print(_qzmaestro.QZReadMaestro({FIXTURE!r}, Impostor(wrapper)))
    except TypeError as error:
        print(repr(str(error)))
""", private)
    assert lines[1:] == [repr(READ_OVERLOAD)] * int(lines[0])


@pytest.mark.parametrize("private", ROADS)
def test_wrong_toolkit_class_is_refused(python_process, private):
    lines = run(python_process, f"""
from quorvane import _qzmaestro, qzchem
for call in (lambda: _qzmaestro.QZReadMaestro({FIXTURE!r}, qzchem.QZDesignUnit()),
             lambda: _qzmaestro.QZReadMaestroDesignUnit({FIXTURE!r}, qzchem.QZGraphMol())):
    try:
        print(call())
    except TypeError as error:
        print(str(error).splitlines()[0])
""", private)
    assert lines == [
        "Wrong number or type of arguments for overloaded function 'QZReadMaestro'.",
        "Wrong number or type of arguments for overloaded function 'QZReadMaestroDesignUnit'.",
    ]


@pytest.mark.parametrize("private", ROADS)
def test_function_body_messages_of_a_molecule_argument(python_process, private):
    # A function without overloads converts the molecule directly, so its own messages show; the
    # molecule (argument 2) is refused before the record (argument 3, None here) is looked at.
    lines = run(python_process, """
import sys
from quorvane import _qzmaestro, qzchem

class Impostor(qzchem.QZMolBase):
    def __init__(self, wrapper):
        self.this = wrapper

def convert(mol):
    try:
        _qzmaestro.MolConverter_ConvertToQZ(converter, mol, None)
    except TypeError as error:
        print(str(error))

converter = _qzmaestro.new_MolConverter()
saved = sys.modules["quorvane.qzchem"]
sys.modules["quorvane.qzchem"] = None
convert(qzchem.QZMol())
sys.modules["quorvane.qzchem"] = saved
for mol in [qzchem.QZMol(), None, object(), qzchem.QZDesignUnit(),
            Impostor(_qzmaestro.new_MaestroParseError("not a molecule"))]:
    convert(mol)
""", private)
    accepted = ("invalid null reference in method 'MolConverter_ConvertToQZ', argument 3 of type "
                "'QZMaestro::MaestroMol const &'")
    assert lines == [accepted if private is SHARED else "Expected QZMolBase-derived object.",
                     accepted, "Null reference."] + ["Expected QZMolBase-derived object."] * 3


@pytest.mark.skipif(not hasattr(_qzmaestro, "QZMaestroDesignUnitReader_Read"),
                    reason="design-unit reader functions not in this build")
@pytest.mark.parametrize("private", ROADS)
def test_function_body_messages_of_design_unit_and_predicate_arguments(python_process, private):
    lines = run(python_process, f"""
from quorvane import _qzmaestro, qzchem

class ImpostorUnit(qzchem.QZDesignUnit):
    def __init__(self, wrapper):
        self.this = wrapper

class ImpostorPredicate(qzchem.QZUnaryAtomPred):
    def __init__(self, wrapper):
        self.this = wrapper

def call(function, *arguments):
    try:
        print(function(*arguments))
    except TypeError as error:
        print(str(error))

reader = _qzmaestro.new_QZMaestroDesignUnitReader({FIXTURE!r})
for predicate in [None, object(), qzchem.QZDesignUnit(), ImpostorPredicate(qzchem.QZMol().this),
                  qzchem.QZIsTrueAtom()]:
    call(_qzmaestro.QZMaestroDesignUnitReader_SetLigandPredicate, reader, predicate)
for unit in [None, object(), qzchem.QZGraphMol(), ImpostorUnit(qzchem.QZMol().this),
             qzchem.QZDesignUnit()]:
    call(_qzmaestro.QZMaestroDesignUnitReader_Read, reader, unit)
""", private)
    assert lines == (["Null reference."] + ["Expected QZUnaryAtomPred object."] * 3 + ["None"]
                     + ["Null reference."] + ["Expected QZDesignUnit object."] * 3 + ["True"])
