"""The argument and overload messages of the three free functions: every refusal is a TypeError with
its exact text, raised before any file is touched."""

import pytest

from quorvane import _qzmaestro, qzchem

PROTOTYPES = {
    "QZReadMaestro": [
        "QZMaestro::QZReadMaestro(std::string const &,QZChem::QZMolBase &,"
        "QZMaestro::QZMaestroReaderConfig)",
        "QZMaestro::QZReadMaestro(std::string const &,QZChem::QZMolBase &)",
    ],
    "QZReadMaestroDesignUnit": [
        "QZMaestro::QZReadMaestroDesignUnit(std::string const &,QZBio::QZDesignUnit &,"
        "QZMaestro::QZMaestroReaderConfig)",
        "QZMaestro::QZReadMaestroDesignUnit(std::string const &,QZBio::QZDesignUnit &)",
    ],
    "QZWriteMaestro": [
        "QZMaestro::QZWriteMaestro(std::string const &,QZChem::QZMolBase const &)",
        "QZMaestro::QZWriteMaestro(std::string const &,QZChem::QZMolBase const &,"
        "QZMaestro::QZMaestroWriterConfig const &)",
    ],
}


def overload(function):
    return (f"Wrong number or type of arguments for overloaded function '{function}'.\n"
            "  Possible C/C++ prototypes are:\n"
            + "".join(f"    {line}\n" for line in PROTOTYPES[function]))


def null(function, n, type_text):
    return f"invalid null reference in method '{function}', argument {n} of type '{type_text}'"


NAME = "never-opened.mae"
FILE_TEXT = "std::string const &"


def mol():
    return qzchem.QZGraphMol()


def du():
    return qzchem.QZDesignUnit()


def reader_config():
    return _qzmaestro.new_QZMaestroReaderConfig()


def writer_config():
    return _qzmaestro.new_QZMaestroWriterConfig()


# (function, argument makers, expected message); makers are called afresh for each case.
CASES = [
    ("QZReadMaestro", [], overload("QZReadMaestro")),
    ("QZReadMaestro", [lambda: NAME], overload("QZReadMaestro")),
    ("QZReadMaestro", [lambda: NAME, mol, reader_config, lambda: 1],
     "QZReadMaestro expected at most 3 arguments, got 4\nAdditional information:\n"
     + overload("QZReadMaestro")),
    ("QZReadMaestro", [lambda: NAME, lambda: None], overload("QZReadMaestro")),
    ("QZReadMaestro", [lambda: NAME, mol, lambda: None], overload("QZReadMaestro")),
    ("QZReadMaestro", [lambda: NAME, object], overload("QZReadMaestro")),
    ("QZReadMaestro", [lambda: NAME, mol, writer_config], overload("QZReadMaestro")),
    ("QZReadMaestro", [lambda: b"bytes.mae", mol], overload("QZReadMaestro")),
    ("QZReadMaestro", [lambda: 7, mol], overload("QZReadMaestro")),
    ("QZReadMaestro", [lambda: None, mol], null("QZReadMaestro", 1, FILE_TEXT)),
    # A str that is no valid UTF-8 fails the text test of dispatch, so no candidate remains.
    ("QZReadMaestro", [lambda: "lone\udcffsurrogate.mae", mol], overload("QZReadMaestro")),
    ("QZReadMaestro", [lambda: None, mol, reader_config], null("QZReadMaestro", 1, FILE_TEXT)),
    ("QZReadMaestroDesignUnit", [lambda: NAME, mol], overload("QZReadMaestroDesignUnit")),
    ("QZReadMaestroDesignUnit", [lambda: NAME, du, writer_config],
     overload("QZReadMaestroDesignUnit")),
    ("QZReadMaestroDesignUnit", [lambda: NAME, lambda: None], overload("QZReadMaestroDesignUnit")),
    ("QZReadMaestroDesignUnit", [lambda: NAME] * 4,
     "QZReadMaestroDesignUnit expected at most 3 arguments, got 4\nAdditional information:\n"
     + overload("QZReadMaestroDesignUnit")),
    ("QZReadMaestroDesignUnit", [lambda: None, du], null("QZReadMaestroDesignUnit", 1, FILE_TEXT)),
    ("QZReadMaestroDesignUnit", [lambda: "\udc80.mae", du, reader_config],
     overload("QZReadMaestroDesignUnit")),
    ("QZWriteMaestro", [lambda: NAME], overload("QZWriteMaestro")),
    ("QZWriteMaestro", [lambda: NAME, mol, reader_config], overload("QZWriteMaestro")),
    ("QZWriteMaestro", [lambda: NAME, du], overload("QZWriteMaestro")),
    ("QZWriteMaestro", [lambda: NAME, mol, lambda: None], overload("QZWriteMaestro")),
    ("QZWriteMaestro", [lambda: NAME, mol, writer_config, writer_config, lambda: 0],
     "QZWriteMaestro expected at most 3 arguments, got 5\nAdditional information:\n"
     + overload("QZWriteMaestro")),
    ("QZWriteMaestro", [lambda: None, mol, writer_config], null("QZWriteMaestro", 1, FILE_TEXT)),
    ("QZWriteMaestro", [lambda: "\ud800", mol], overload("QZWriteMaestro")),
]


@pytest.mark.parametrize("function, makers, message", CASES,
                         ids=[f"{c[0]}-{i}" for i, c in enumerate(CASES)])
def test_refusal_message(tmp_path, monkeypatch, function, makers, message):
    monkeypatch.chdir(tmp_path)
    with pytest.raises(TypeError) as raised:
        getattr(_qzmaestro, function)(*[make() for make in makers])
    assert type(raised.value) is TypeError
    assert str(raised.value) == message
    assert list(tmp_path.iterdir()) == [], "nothing may be written before the arguments pass"


@pytest.mark.parametrize("function, target", [("QZReadMaestro", mol),
                                              ("QZReadMaestroDesignUnit", du),
                                              ("QZWriteMaestro", mol)])
def test_file_name_with_nul_is_refused(tmp_path, function, target):
    # Opened by its C string, "a\0b.mae" would read or overwrite the file "a".
    (tmp_path / "a").write_text("not to be touched")
    with pytest.raises(ValueError) as raised:
        getattr(_qzmaestro, function)(str(tmp_path / "a\0b.mae"), target())
    assert str(raised.value) == (f"in method '{function}', argument 1: embedded null character "
                                 "in file name")
    assert sorted(p.name for p in tmp_path.iterdir()) == ["a"]
    assert (tmp_path / "a").read_text() == "not to be touched"
