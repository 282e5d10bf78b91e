"""The module frame of _qzmaestro: import without the toolkit module, the constants, a second
import of the module, and the error classes' functions."""

import pathlib
import re

import pytest

from quorvane import _qzmaestro

CONSTANTS = [
    ("QZMAESTRO_VERSION_MAJOR", 0),
    ("QZMAESTRO_VERSION_MINOR", 9),
    ("QZMAESTRO_VERSION_PATCH", 0),
    ("TAG_NONE", 0),
    ("TAG_TYPE", 1),
    ("TAG_OWNER", 2),
    ("TAG_NAME", 4),
    ("TAG_ALL", 7),
    ("PERCEPTION_NONE", 0),
    ("PERCEPTION_CONNECTIVITY", 1),
    ("PERCEPTION_RINGS", 2),
    ("PERCEPTION_BOND_ORDERS", 4),
    ("PERCEPTION_IMPLICIT_HYDROGENS", 8),
    ("PERCEPTION_FORMAL_CHARGES", 16),
    ("PERCEPTION_ALL", 31),
    ("PERCEPTION_DEFAULT", 26),
    ("WRITE_CREATE", 0),
    ("WRITE_APPEND", 1),
]


def test_constants_are_ints_of_the_stated_values_in_order():
    names = [name for name in vars(_qzmaestro) if name in dict(CONSTANTS)]
    assert names == [name for name, _ in CONSTANTS]
    for name, value in CONSTANTS:
        assert type(getattr(_qzmaestro, name)) is int and getattr(_qzmaestro, name) == value, name


def test_version_is_the_project_version():
    # The build writes the version header from CMakeLists.txt; the module states no number itself.
    cmake = (pathlib.Path(__file__).resolve().parents[2] / "CMakeLists.txt").read_text()
    version = re.search(r"project\(quorvane\b[^)]*\bVERSION (\d+)\.(\d+)\.(\d+)", cmake).groups()
    assert (_qzmaestro.QZMAESTRO_VERSION_MAJOR, _qzmaestro.QZMAESTRO_VERSION_MINOR,
            _qzmaestro.QZMAESTRO_VERSION_PATCH) == tuple(int(part) for part in version)


def test_proxy_module_re_exports_the_constants():
    from quorvane import qzmaestro
    for name, value in CONSTANTS:
        assert getattr(qzmaestro, name) == value, name


def test_perception_default_is_rings_hydrogens_and_charges():
    assert _qzmaestro.PERCEPTION_DEFAULT == (_qzmaestro.PERCEPTION_RINGS
                                             | _qzmaestro.PERCEPTION_IMPLICIT_HYDROGENS
                                             | _qzmaestro.PERCEPTION_FORMAL_CHARGES)


def test_module_has_no_documentation_string():
    assert _qzmaestro.__doc__ is None


@pytest.mark.parametrize("module", ["quorvane._qzmaestro", "quorvane.qzmaestro"])
def test_import_does_not_import_the_toolkit_module(python_process, module):
    result = python_process(f"""
        import sys
        import {module}
        print("quorvane.qzchem" in sys.modules, "quorvane._qzchem" in sys.modules)
    """)
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ["False", "False"]


def test_proxy_module_loads_only_its_own_part_of_the_package(python_process):
    # The proxy base shared with quorvane.qzchem lives in a module of its own, which must not
    # pull the toolkit module in.
    result = python_process("""
        import sys
        from quorvane import qzmaestro
        print(*sorted(name for name in sys.modules if name.startswith("quorvane")))
    """)
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ["quorvane", "quorvane._proxy", "quorvane._qzmaestro",
                                     "quorvane.qzmaestro"]


def test_first_argument_not_found_in_the_type_table_imports_the_toolkit_module(python_process):
    # No wrapper behind object(), so the instance test needs quorvane.qzchem's class.
    result = python_process("""
        import sys
        from quorvane import _qzmaestro
        try:
            _qzmaestro.QZReadMaestro("unused.mae", object())
        except TypeError:
            pass
        print("quorvane.qzchem" in sys.modules)
    """)
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ["True"]


@pytest.mark.parametrize("toolkit_first", [True, False], ids=["qzchem-first", "qzchem-last"])
def test_second_import_after_removal_adds_constants_and_keeps_the_table(python_process, test_data,
                                                                        toolkit_first):
    # The second execution of the module must not insert its table into the ring again: molecules
    # of the toolkit module, joined before or after both executions, still convert.
    fixture = str(test_data / "maestro" / "python" / "charged_pair.mae")
    toolkit_import = "from quorvane import qzchem"
    result = python_process(f"""
        import sys
        {toolkit_import if toolkit_first else ""}
        import quorvane._qzmaestro as first
        del sys.modules["quorvane._qzmaestro"]
        import quorvane
        del quorvane._qzmaestro
        import quorvane._qzmaestro as second
        {"" if toolkit_first else toolkit_import}
        print(first is second)
        print([(name, getattr(second, name)) for name, _ in {CONSTANTS!r}] == {CONSTANTS!r})
        print(first.QZReadMaestro({fixture!r}, qzchem.QZGraphMol()))
        print(second.QZReadMaestro({fixture!r}, qzchem.QZMol()))
    """)
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ["False", "True", "True", "True"]


ERROR_CLASSES = ["QZMaestroError", "MaestroParseError", "MaestroConvertError"]


@pytest.mark.parametrize("name", ERROR_CLASSES)
def test_new_error_returns_an_owning_bare_wrapper(name):
    wrapper = getattr(_qzmaestro, "new_" + name)("a message")
    assert type(wrapper).__name__ == "SwigPyObject"
    assert wrapper.own() is True
    assert getattr(_qzmaestro, "delete_" + name)(wrapper) is None
    assert wrapper.own() is False


@pytest.mark.parametrize("name", ERROR_CLASSES)
def test_error_functions_refuse_bad_arguments(name):
    new = getattr(_qzmaestro, "new_" + name)
    text = "std::string const &"
    cases = [
        (None, f"invalid null reference in method 'new_{name}', argument 1 of type '{text}'"),
        (b"bytes", f"in method 'new_{name}', argument 1 of type '{text}'"),
        ("lone \udcff surrogate", f"in method 'new_{name}', argument 1 of type '{text}'"),
        (3, f"in method 'new_{name}', argument 1 of type '{text}'"),
    ]
    for argument, message in cases:
        with pytest.raises(TypeError) as raised:
            new(argument)
        assert str(raised.value) == message, argument
    with pytest.raises(TypeError) as raised:
        getattr(_qzmaestro, "delete_" + name)("not an error")
    assert str(raised.value) == (f"in method 'delete_{name}', argument 1 of type "
                                 f"'QZMaestro::{name} *'")
    assert getattr(_qzmaestro, "delete_" + name)(None) is None


@pytest.mark.parametrize("name", ["MaestroParseError", "MaestroConvertError"])
def test_specific_errors_are_accepted_as_qzmaestro_errors(name):
    wrapper = getattr(_qzmaestro, "new_" + name)("message")
    assert _qzmaestro.delete_QZMaestroError(wrapper) is None
    assert wrapper.own() is False


def test_base_error_is_no_specific_error():
    wrapper = _qzmaestro.new_QZMaestroError("message")
    with pytest.raises(TypeError):
        _qzmaestro.delete_MaestroParseError(wrapper)
    with pytest.raises(TypeError):
        _qzmaestro.delete_MaestroConvertError(_qzmaestro.new_MaestroParseError("message"))
    assert wrapper.own() is True


def test_error_messages_keep_embedded_nul_and_unicode():
    # The text crosses as strict UTF-8 with its length, so neither NUL nor non-ASCII is lost; the
    # module offers no way to read it back, so this only shows construction succeeds.
    for message in ["", "a\0b", "Fehler: \u00fcberlauf \u2603"]:
        assert type(_qzmaestro.new_QZMaestroError(message)).__name__ == "SwigPyObject"


@pytest.mark.parametrize("name", ERROR_CLASSES)
def test_error_proxies_construct_register_and_destroy(name):
    from quorvane import qzmaestro
    proxy_class = getattr(qzmaestro, name)
    error = proxy_class("a message")
    assert error.thisown is True
    assert getattr(_qzmaestro, "delete_" + name)(error) is None
    assert error.thisown is False
    del error  # the wrapper owns nothing now: no second destruction


def test_error_proxies_follow_the_library_hierarchy():
    from quorvane import qzmaestro
    assert issubclass(qzmaestro.MaestroParseError, qzmaestro.QZMaestroError)
    assert issubclass(qzmaestro.MaestroConvertError, qzmaestro.QZMaestroError)
    # The module raises built-in errors, never these proxies.
    assert not issubclass(qzmaestro.QZMaestroError, BaseException)


def test_swigregister_and_swiginit_argument_counts():
    with pytest.raises(TypeError) as raised:
        _qzmaestro.QZMaestroError_swiginit(object())
    assert str(raised.value) == "swiginit expected 2 arguments, got 1"
    with pytest.raises(TypeError) as raised:
        _qzmaestro.MaestroParseError_swigregister((1, 2))
    assert str(raised.value) == "swigregister expected 1 arguments, got 2"
