"""QZMaestroTagConverter through Python: the key tables of the tag converter, a rule-by-rule model
of it checked over generated keys, the type character of ToMaestroTag, and the argument checks."""

import itertools

import pytest

from quorvane import _qzmaestro
from quorvane import qzmaestro as qm
from quorvane.qzmaestro import QZMaestroTagConverter

TO_MAESTRO_TAG_PROTOTYPES = (
    "QZMaestro::QZMaestroTagConverter::ToMaestroTag(std::string const &,char) const",
    "QZMaestro::QZMaestroTagConverter::ToMaestroTag(std::string const &) const",
)
CONSTRUCTOR_PROTOTYPES = (
    "QZMaestro::QZMaestroTagConverter::QZMaestroTagConverter(QZMaestro::QZMaestroTag,"
    "std::string const &)",
    "QZMaestro::QZMaestroTagConverter::QZMaestroTagConverter(QZMaestro::QZMaestroTag)",
    "QZMaestro::QZMaestroTagConverter::QZMaestroTagConverter()",
)


def overload_message(function, prototypes):
    return ("Wrong number or type of arguments for overloaded function '%s'.\n"
            "  Possible C/C++ prototypes are:\n" % function
            + "".join("    %s\n" % line for line in prototypes))


# --- An independent model of the key rules, written from the format's description -------------


def model_is_full_key(key):
    if len(key) < 5 or key[1] != "_" or key[0] not in "birs":
        return False
    end = key.find("_", 2)
    return end != -1 and end != 2 and end != len(key) - 1


def model_to_formatted(key, bits):
    if not model_is_full_key(key) or bits == qm.TAG_ALL:
        return key
    type_letter, owner, name = key.split("_", 2)
    result = ""
    if bits & qm.TAG_TYPE:
        result += type_letter
    if bits & qm.TAG_OWNER:
        result += ("_" if bits & qm.TAG_TYPE else "") + owner
    if bits & qm.TAG_NAME:
        result += ("_" if result else "") + name
    return result


def model_to_maestro_tag(name, type_letter, owner):
    if model_is_full_key(name):
        return name
    letter = type_letter or "s"
    if len(name) >= 2 and name[0] in "birs" and name[1] == "_":
        rest = name[2:]
        first = rest.find("_")
        if first not in (-1, 0, len(rest) - 1):
            return name[0] + "_" + rest
        return name[0] + "_" + owner + "_" + rest
    first = name.find("_")
    if first == 1 and first != len(name) - 1:
        return letter + "_" + name
    return letter + "_" + owner + "_" + name


def generated_texts():
    """Texts built from a head (type letters in both cases, an unknown letter, a longer word), an
    owner-like middle and a name-like tail, each joined by an underscore or not, and each part
    possibly empty or full of underscores: about a thousand texts that reach every rule."""
    heads = ["", "b", "i", "r", "s", "S", "x", "ab"]
    middles = ["", "_", "m", "psp", "_m", "m_"]
    tails = ["", "_", "x", "res_id", "_x", "x_"]
    joins = ["", "_"]
    return sorted({head + first + middle + second + tail
                   for head, first, middle, second, tail
                   in itertools.product(heads, joins, middles, joins, tails)})


GENERATED = generated_texts()


def test_generated_texts_are_plenty():
    assert len(GENERATED) > 500
    assert sum(model_is_full_key(t) for t in GENERATED) > 50


def test_is_full_key_over_generated_texts():
    for text in GENERATED:
        assert QZMaestroTagConverter.IsFullMaestroKey(text) is model_is_full_key(text), text


def test_to_formatted_over_generated_texts():
    for bits in range(16):
        converter = QZMaestroTagConverter(bits)
        for text in GENERATED:
            assert converter.ToFormatted(text) == model_to_formatted(text, bits), (bits, text)


def test_to_maestro_tag_over_generated_texts():
    for owner in ("user", "abc", ""):
        converter = QZMaestroTagConverter(qm.TAG_ALL, owner)
        for type_letter in ("", "r", "i", "x"):
            for text in GENERATED:
                expected = model_to_maestro_tag(text, type_letter, owner)
                got = (converter.ToMaestroTag(text, type_letter) if type_letter
                       else converter.ToMaestroTag(text))
                assert got == expected, (owner, type_letter, text)


# --- The format's own tables ---------------------------------------------------------------------

FORMATTED_TABLE = [
    (qm.TAG_NONE, "", ""),
    (qm.TAG_TYPE, "r", "s"),
    (qm.TAG_OWNER, "m", "psp"),
    (qm.TAG_TYPE | qm.TAG_OWNER, "r_m", "s_psp"),
    (qm.TAG_NAME, "charge", "res_id"),
    (qm.TAG_TYPE | qm.TAG_NAME, "r_charge", "s_res_id"),
    (qm.TAG_OWNER | qm.TAG_NAME, "m_charge", "psp_res_id"),
    (qm.TAG_ALL, "r_m_charge", "s_psp_res_id"),
    (8, "", ""),
    (15, "r_m_charge", "s_psp_res_id"),
]


@pytest.mark.parametrize("bits, charge, res_id", FORMATTED_TABLE)
def test_to_formatted_table(bits, charge, res_id):
    converter = QZMaestroTagConverter(bits)
    assert converter.ToFormatted("r_m_charge") == charge
    assert converter.ToFormatted("s_psp_res_id") == res_id
    for not_a_key in ("title", "s_m_", "x_m_name"):
        assert converter.ToFormatted(not_a_key) == not_a_key


def test_to_formatted_keeps_underscores_of_the_name():
    assert QZMaestroTagConverter(qm.TAG_NAME).ToFormatted("s_m_pdb_atom_name") == "pdb_atom_name"


@pytest.mark.parametrize("key, full", [
    ("b_m_x", True), ("r_m_charge", True), ("s_psp_res_id", True),
    ("s_m_", False), ("s__name", False), ("s_mname", False), ("S_m_name", False),
    ("b_mx", False), ("", False), ("x_m_name", False),
])
def test_is_full_key_table(key, full):
    assert QZMaestroTagConverter.IsFullMaestroKey(key) is full
    assert _qzmaestro.QZMaestroTagConverter_IsFullMaestroKey(key) is full


@pytest.mark.parametrize("name, type_letter, result", [
    ("charge", None, "s_user_charge"),
    ("charge", "r", "r_user_charge"),
    ("r_charge", "i", "r_user_charge"),
    ("r_m_charge", None, "r_m_charge"),
    ("r_m_charge", "i", "r_m_charge"),
    ("r_m_charge", "s", "r_m_charge"),
    ("m_charge", None, "s_m_charge"),
    ("psp_ligand", None, "s_user_psp_ligand"),
    ("psp_ligand", "b", "b_user_psp_ligand"),
    ("i_x", None, "i_user_x"),
    ("r__x", None, "r_user__x"),
    ("_abc", None, "s_user__abc"),
    ("m_", None, "s_user_m_"),
    ("", None, "s_user_"),
])
def test_to_maestro_tag_table(name, type_letter, result):
    converter = QZMaestroTagConverter()
    got = converter.ToMaestroTag(name) if type_letter is None else converter.ToMaestroTag(
        name, type_letter)
    assert got == result


def test_default_owner_reaches_to_maestro_tag():
    converter = QZMaestroTagConverter()
    assert converter.SetDefaultOwner("abc") is None
    assert converter.GetDefaultOwner() == "abc"
    assert converter.ToMaestroTag("charge") == "s_abc_charge"


# --- The type character --------------------------------------------------------------------------


def test_type_character_as_text_or_integer():
    converter = QZMaestroTagConverter()
    assert converter.ToMaestroTag("charge", "s") == converter.ToMaestroTag("charge", 115)
    assert converter.ToMaestroTag("charge", "r") == converter.ToMaestroTag("charge", ord("r"))
    # The empty text is character 0: the same as giving no type.
    assert converter.ToMaestroTag("charge", "") == converter.ToMaestroTag("charge")
    assert converter.ToMaestroTag("charge", 0) == "s_user_charge"


@pytest.mark.parametrize("type_arg", ["ab", 200, -129, "\u00e9", 1.0, None, b"s"])
def test_type_character_refusals_are_overload_errors(type_arg):
    with pytest.raises(TypeError) as info:
        QZMaestroTagConverter().ToMaestroTag("charge", type_arg)
    assert str(info.value) == overload_message("QZMaestroTagConverter_ToMaestroTag",
                                               TO_MAESTRO_TAG_PROTOTYPES)


def test_to_maestro_tag_counts():
    converter = QZMaestroTagConverter()
    with pytest.raises(TypeError) as info:
        _qzmaestro.QZMaestroTagConverter_ToMaestroTag(converter)
    assert str(info.value) == overload_message("QZMaestroTagConverter_ToMaestroTag",
                                               TO_MAESTRO_TAG_PROTOTYPES)
    with pytest.raises(TypeError) as info:
        _qzmaestro.QZMaestroTagConverter_ToMaestroTag(converter, "a", "r", 4)
    assert str(info.value) == (
        "QZMaestroTagConverter_ToMaestroTag expected at most 3 arguments, got 4\n"
        "Additional information:\n"
        + overload_message("QZMaestroTagConverter_ToMaestroTag", TO_MAESTRO_TAG_PROTOTYPES))


def test_to_maestro_tag_none_passes_dispatch_and_is_refused():
    converter = QZMaestroTagConverter()
    with pytest.raises(TypeError) as info:
        converter.ToMaestroTag(None)
    assert str(info.value) == ("invalid null reference in method "
                               "'QZMaestroTagConverter_ToMaestroTag', argument 2 of type "
                               "'std::string const &'")
    with pytest.raises(TypeError) as info:
        _qzmaestro.QZMaestroTagConverter_ToMaestroTag(None, "charge", "r")
    assert str(info.value) == ("invalid null reference in method "
                               "'QZMaestroTagConverter_ToMaestroTag', argument 1 of type "
                               "'QZMaestro::QZMaestroTagConverter const *'")


# --- Constructors, accessors and argument checks -------------------------------------------------


def test_constructors():
    assert (QZMaestroTagConverter().GetTags(), QZMaestroTagConverter().GetDefaultOwner()) == (
        qm.TAG_ALL, "user")
    assert QZMaestroTagConverter(qm.TAG_TYPE).GetDefaultOwner() == "user"
    converter = QZMaestroTagConverter(qm.TAG_TYPE, "abc")
    assert (converter.GetTags(), converter.GetDefaultOwner()) == (qm.TAG_TYPE, "abc")
    assert QZMaestroTagConverter(-1).GetTags() == -1


@pytest.mark.parametrize("args", [(1.0,), ("abc",), (2 ** 31,), (1, 2), (None,)])
def test_constructor_refusals(args):
    with pytest.raises(TypeError) as info:
        QZMaestroTagConverter(*args)
    assert str(info.value) == overload_message("new_QZMaestroTagConverter",
                                               CONSTRUCTOR_PROTOTYPES)


def test_constructor_owner_none():
    with pytest.raises(TypeError) as info:
        QZMaestroTagConverter(qm.TAG_ALL, None)
    assert str(info.value) == ("invalid null reference in method 'new_QZMaestroTagConverter', "
                               "argument 2 of type 'std::string const &'")


def test_constructor_too_many_arguments():
    with pytest.raises(TypeError) as info:
        QZMaestroTagConverter(1, "a", 3)
    assert str(info.value) == (
        "new_QZMaestroTagConverter expected at most 2 arguments, got 3\nAdditional information:\n"
        + overload_message("new_QZMaestroTagConverter", CONSTRUCTOR_PROTOTYPES))


def test_set_tags():
    converter = QZMaestroTagConverter()
    converter.SetTags(qm.TAG_NAME)
    assert converter.GetTags() == qm.TAG_NAME
    assert converter.ToFormatted("r_m_charge") == "charge"
    for value, error in ((2 ** 31, OverflowError), (1.0, TypeError)):
        with pytest.raises(error) as info:
            converter.SetTags(value)
        assert str(info.value) == ("in method 'QZMaestroTagConverter_SetTags', argument 2 of type "
                                   "'QZMaestro::QZMaestroTag'")
    assert converter.GetTags() == qm.TAG_NAME


def test_is_full_key_argument_checks():
    with pytest.raises(TypeError) as info:
        QZMaestroTagConverter.IsFullMaestroKey(None)
    assert str(info.value) == ("invalid null reference in method "
                               "'QZMaestroTagConverter_IsFullMaestroKey', argument 1 of type "
                               "'std::string const &'")
    with pytest.raises(TypeError) as info:
        QZMaestroTagConverter.IsFullMaestroKey(5)
    assert str(info.value) == ("in method 'QZMaestroTagConverter_IsFullMaestroKey', argument 1 of "
                               "type 'std::string const &'")


# (module function, extra arguments, type text of argument 1)
OBJECT_CALLS = [
    ("QZMaestroTagConverter_ToFormatted", ("r_m_x",), "QZMaestro::QZMaestroTagConverter const *"),
    ("QZMaestroTagConverter_GetTags", (), "QZMaestro::QZMaestroTagConverter const *"),
    ("QZMaestroTagConverter_GetDefaultOwner", (), "QZMaestro::QZMaestroTagConverter const *"),
    ("QZMaestroTagConverter_SetTags", (1,), "QZMaestro::QZMaestroTagConverter *"),
    ("QZMaestroTagConverter_SetDefaultOwner", ("x",), "QZMaestro::QZMaestroTagConverter *"),
]


@pytest.mark.parametrize("function, extra, type_text", OBJECT_CALLS)
def test_object_argument(function, extra, type_text):
    method = getattr(_qzmaestro, function)
    with pytest.raises(TypeError) as info:
        method(None, *extra) if extra else method(None)
    assert str(info.value) == ("invalid null reference in method '%s', argument 1 of type '%s'"
                               % (function, type_text))
    wrong = qm.QZMaestroWriterConfig()
    with pytest.raises(TypeError) as info:
        method(wrong, *extra) if extra else method(wrong)
    assert str(info.value) == "in method '%s', argument 1 of type '%s'" % (function, type_text)


def test_text_arguments():
    converter = QZMaestroTagConverter(qm.TAG_NAME)
    with pytest.raises(TypeError) as info:
        converter.ToFormatted(None)
    assert str(info.value) == ("invalid null reference in method "
                               "'QZMaestroTagConverter_ToFormatted', argument 2 of type "
                               "'std::string const &'")
    with pytest.raises(TypeError):
        converter.ToFormatted("r_m_\udcff")
    # Non-ASCII names survive both directions.
    assert converter.ToFormatted("s_m_n\u00e4me") == "n\u00e4me"
    assert QZMaestroTagConverter().ToMaestroTag("n\u00e4me") == "s_user_n\u00e4me"


def test_delete():
    assert _qzmaestro.delete_QZMaestroTagConverter(None) is None
    with pytest.raises(TypeError) as info:
        _qzmaestro.delete_QZMaestroTagConverter(qm.QZMaestroReaderConfig())
    assert str(info.value) == ("in method 'delete_QZMaestroTagConverter', argument 1 of type "
                               "'QZMaestro::QZMaestroTagConverter *'")
