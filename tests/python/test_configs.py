"""QZMaestroReaderConfig and QZMaestroWriterConfig through Python: constructor overloads, the
defaults, the getters and setters with their argument checks, and the object lifecycle."""

import os
import sys

import pytest

from quorvane import _qzmaestro
from quorvane import qzmaestro as qm
from quorvane.qzmaestro import QZMaestroReaderConfig, QZMaestroWriterConfig

READER_PROTOTYPES = (
    "QZMaestro::QZMaestroReaderConfig::QZMaestroReaderConfig()",
    "QZMaestro::QZMaestroReaderConfig::QZMaestroReaderConfig(QZMaestro::QZMaestroTag,"
    "QZMaestro::QZMaestroPerception,unsigned int)",
    "QZMaestro::QZMaestroReaderConfig::QZMaestroReaderConfig(QZMaestro::QZMaestroTag,"
    "QZMaestro::QZMaestroPerception)",
)
WRITER_PROTOTYPES = (
    "QZMaestro::QZMaestroWriterConfig::QZMaestroWriterConfig()",
    "QZMaestro::QZMaestroWriterConfig::QZMaestroWriterConfig(QZMaestro::QZMaestroTag,"
    "QZMaestro::QZMaestroWriteMode,std::string const &)",
    "QZMaestro::QZMaestroWriterConfig::QZMaestroWriterConfig(QZMaestro::QZMaestroTag,"
    "QZMaestro::QZMaestroWriteMode)",
)


def overload_message(function, prototypes):
    return ("Wrong number or type of arguments for overloaded function '%s'.\n"
            "  Possible C/C++ prototypes are:\n" % function
            + "".join("    %s\n" % line for line in prototypes))


def default_thread_count():
    return max(1, min(2, os.cpu_count() or 1))


# --- Reader configuration ------------------------------------------------------------------------


def test_default_reader_config():
    config = QZMaestroReaderConfig()
    assert (config.GetTags(), config.GetPerception()) == (qm.TAG_ALL, qm.PERCEPTION_DEFAULT)
    assert config.GetNumThreads() == default_thread_count()
    assert config.thisown


def test_reader_config_from_bits_keeps_default_thread_count():
    config = QZMaestroReaderConfig(qm.TAG_NAME, qm.PERCEPTION_RINGS)
    assert (config.GetTags(), config.GetPerception()) == (qm.TAG_NAME, qm.PERCEPTION_RINGS)
    assert config.GetNumThreads() == QZMaestroReaderConfig().GetNumThreads()


def test_reader_config_from_all_three():
    config = QZMaestroReaderConfig(-1, 99, 4294967295)
    assert (config.GetTags(), config.GetPerception(), config.GetNumThreads()) == (-1, 99, 4294967295)


# Arguments that no candidate accepts: dispatch tests, so values out of range are overload errors.
@pytest.mark.parametrize("args", [
    (qm.TAG_ALL,),
    (qm.TAG_ALL, qm.PERCEPTION_DEFAULT, -1),
    (qm.TAG_ALL, 2 ** 31),
    (qm.TAG_ALL, qm.PERCEPTION_DEFAULT, 2 ** 32),
    (1.0, 2),
    (None, 2),
    (qm.TAG_ALL, qm.PERCEPTION_DEFAULT, "2"),
])
def test_reader_config_constructor_refusals(args):
    with pytest.raises(TypeError) as info:
        QZMaestroReaderConfig(*args)
    assert str(info.value) == overload_message("new_QZMaestroReaderConfig", READER_PROTOTYPES)


def test_reader_config_too_many_arguments_joins_the_count_message():
    with pytest.raises(TypeError) as info:
        _qzmaestro.new_QZMaestroReaderConfig(1, 2, 3, 4)
    assert str(info.value) == (
        "new_QZMaestroReaderConfig expected at most 3 arguments, got 4\nAdditional information:\n"
        + overload_message("new_QZMaestroReaderConfig", READER_PROTOTYPES))


def test_set_num_threads():
    config = QZMaestroReaderConfig()
    with pytest.raises(OverflowError) as info:
        config.SetNumThreads(-1)
    assert str(info.value) == (
        "in method 'QZMaestroReaderConfig_SetNumThreads', argument 2 of type 'unsigned int'")
    assert config.GetNumThreads() == default_thread_count()
    for count in (0, 7, 4294967295):
        assert config.SetNumThreads(count) is None
        assert config.GetNumThreads() == count
    with pytest.raises(OverflowError):
        config.SetNumThreads(2 ** 32)
    with pytest.raises(TypeError):
        config.SetNumThreads(1.0)


# --- Writer configuration ------------------------------------------------------------------------


def test_default_writer_config():
    config = QZMaestroWriterConfig()
    assert (config.GetTags(), config.GetMode(), config.GetDefaultOwner()) == (
        qm.TAG_ALL, qm.WRITE_CREATE, "user")


def test_writer_config_constructors():
    config = QZMaestroWriterConfig(qm.TAG_TYPE, qm.WRITE_APPEND)
    assert (config.GetTags(), config.GetMode(), config.GetDefaultOwner()) == (
        qm.TAG_TYPE, qm.WRITE_APPEND, "user")
    config = QZMaestroWriterConfig(-5, 1234, "abc")
    assert (config.GetTags(), config.GetMode(), config.GetDefaultOwner()) == (-5, 1234, "abc")


def test_writer_config_owner_none_passes_dispatch_and_is_refused():
    with pytest.raises(TypeError) as info:
        QZMaestroWriterConfig(qm.TAG_ALL, qm.WRITE_CREATE, None)
    assert str(info.value) == ("invalid null reference in method 'new_QZMaestroWriterConfig', "
                               "argument 3 of type 'std::string const &'")


@pytest.mark.parametrize("args", [
    (qm.TAG_ALL,),
    (qm.TAG_ALL, qm.WRITE_CREATE, 5),
    (qm.TAG_ALL, 2 ** 31, "user"),
    (qm.TAG_ALL, None),
])
def test_writer_config_constructor_refusals(args):
    with pytest.raises(TypeError) as info:
        QZMaestroWriterConfig(*args)
    assert str(info.value) == overload_message("new_QZMaestroWriterConfig", WRITER_PROTOTYPES)


@pytest.mark.parametrize("owner", ["", "Gr\u00fcn-\u00f8-\u65e5\u672c", "a\0b", "m"])
def test_writer_config_owner_round_trip(owner):
    config = QZMaestroWriterConfig()
    assert config.SetDefaultOwner(owner) is None
    assert config.GetDefaultOwner() == owner


@pytest.mark.parametrize("owner, error, prefix", [
    (None, TypeError, "invalid null reference in method"),
    (5, TypeError, "in method"),
    (b"user", TypeError, "in method"),
    ("\udcff", TypeError, "in method"),  # a lone surrogate has no strict UTF-8 form
])
def test_writer_config_owner_refusals(owner, error, prefix):
    config = QZMaestroWriterConfig(qm.TAG_ALL, qm.WRITE_CREATE, "keep")
    with pytest.raises(error) as info:
        config.SetDefaultOwner(owner)
    assert str(info.value) == (prefix + " 'QZMaestroWriterConfig_SetDefaultOwner', "
                               "argument 2 of type 'std::string const &'")
    assert config.GetDefaultOwner() == "keep"


# --- The integer setters of both classes ---------------------------------------------------------

# (class, setter, getter, type text of the value)
INT_SETTERS = [
    (QZMaestroReaderConfig, "SetTags", "GetTags", "QZMaestro::QZMaestroTag"),
    (QZMaestroReaderConfig, "SetPerception", "GetPerception", "QZMaestro::QZMaestroPerception"),
    (QZMaestroWriterConfig, "SetTags", "GetTags", "QZMaestro::QZMaestroTag"),
    (QZMaestroWriterConfig, "SetMode", "GetMode", "QZMaestro::QZMaestroWriteMode"),
]
SETTER_IDS = ["%s.%s" % (cls.__name__, setter) for cls, setter, _, _ in INT_SETTERS]


@pytest.mark.parametrize("cls, setter, getter, type_text", INT_SETTERS, ids=SETTER_IDS)
def test_int_setters_store_any_32_bit_value(cls, setter, getter, type_text):
    config = cls()
    for value, stored in ((99, 99), (-1, -1), (2 ** 31 - 1, 2 ** 31 - 1), (-2 ** 31, -2 ** 31),
                          (True, 1), (False, 0), (0, 0)):
        assert getattr(config, setter)(value) is None
        assert getattr(config, getter)() == stored
        assert type(getattr(config, getter)()) is int


@pytest.mark.parametrize("cls, setter, getter, type_text", INT_SETTERS, ids=SETTER_IDS)
def test_int_setters_refuse_and_keep_the_value(cls, setter, getter, type_text):
    config = cls()
    getattr(config, setter)(3)
    message = "in method '%s_%s', argument 2 of type '%s'" % (cls.__name__, setter, type_text)
    for value, error in ((2 ** 31, OverflowError), (-2 ** 31 - 1, OverflowError),
                         (1.0, TypeError), ("1", TypeError), (None, TypeError)):
        with pytest.raises(error) as info:
            getattr(config, setter)(value)
        assert str(info.value) == message
        assert getattr(config, getter)() == 3


@pytest.mark.parametrize("function", ["QZMaestroReaderConfig_SetTags",
                                      "QZMaestroWriterConfig_SetMode",
                                      "QZMaestroWriterConfig_SetDefaultOwner"])
def test_setter_argument_count(function):
    config = QZMaestroReaderConfig() if "Reader" in function else QZMaestroWriterConfig()
    with pytest.raises(TypeError) as info:
        getattr(_qzmaestro, function)(config)
    assert str(info.value) == "%s expected 2 arguments, got 1" % function
    with pytest.raises(TypeError) as info:
        getattr(_qzmaestro, function)(config, 1, 2)
    assert str(info.value) == "%s expected 2 arguments, got 3" % function


# --- The object argument and the lifecycle -------------------------------------------------------

# (module function, extra arguments, type text of argument 1)
OBJECT_CALLS = [
    ("QZMaestroReaderConfig_GetTags", (), "QZMaestro::QZMaestroReaderConfig const *"),
    ("QZMaestroReaderConfig_GetPerception", (), "QZMaestro::QZMaestroReaderConfig const *"),
    ("QZMaestroReaderConfig_GetNumThreads", (), "QZMaestro::QZMaestroReaderConfig const *"),
    ("QZMaestroReaderConfig_SetTags", (1,), "QZMaestro::QZMaestroReaderConfig *"),
    ("QZMaestroReaderConfig_SetPerception", (1,), "QZMaestro::QZMaestroReaderConfig *"),
    ("QZMaestroReaderConfig_SetNumThreads", (1,), "QZMaestro::QZMaestroReaderConfig *"),
    ("QZMaestroWriterConfig_GetTags", (), "QZMaestro::QZMaestroWriterConfig const *"),
    ("QZMaestroWriterConfig_GetMode", (), "QZMaestro::QZMaestroWriterConfig const *"),
    ("QZMaestroWriterConfig_GetDefaultOwner", (), "QZMaestro::QZMaestroWriterConfig const *"),
    ("QZMaestroWriterConfig_SetTags", (1,), "QZMaestro::QZMaestroWriterConfig *"),
    ("QZMaestroWriterConfig_SetMode", (1,), "QZMaestro::QZMaestroWriterConfig *"),
    ("QZMaestroWriterConfig_SetDefaultOwner", ("x",), "QZMaestro::QZMaestroWriterConfig *"),
]


def call(function, obj, extra):
    method = getattr(_qzmaestro, function)
    return method(obj) if not extra else method(obj, *extra)


@pytest.mark.parametrize("function, extra, type_text", OBJECT_CALLS)
def test_none_as_object_is_refused(function, extra, type_text):
    with pytest.raises(TypeError) as info:
        call(function, None, extra)
    assert str(info.value) == ("invalid null reference in method '%s', argument 1 of type '%s'"
                               % (function, type_text))


@pytest.mark.parametrize("function, extra, type_text", OBJECT_CALLS)
def test_object_of_another_class_is_refused(function, extra, type_text):
    other = QZMaestroWriterConfig() if "Reader" in function else QZMaestroReaderConfig()
    for obj in (other, 5, "config", object()):
        with pytest.raises(TypeError) as info:
            call(function, obj, extra)
        assert str(info.value) == "in method '%s', argument 1 of type '%s'" % (function, type_text)


@pytest.mark.parametrize("cls", [QZMaestroReaderConfig, QZMaestroWriterConfig])
def test_delete(cls):
    name = cls.__name__
    delete = getattr(_qzmaestro, "delete_" + name)
    assert delete(None) is None
    with pytest.raises(TypeError) as info:
        delete(5)
    assert str(info.value) == "in method 'delete_%s', argument 1 of type 'QZMaestro::%s *'" % (
        name, name)
    config = cls()
    assert config.thisown
    assert delete(config) is None
    assert not config.thisown
    # The destroyed object is no longer reachable through the proxy.
    with pytest.raises(TypeError) as info:
        config.GetTags()
    assert str(info.value) == ("invalid null reference in method '%s_GetTags', argument 1 of type "
                               "'QZMaestro::%s const *'" % (name, name))
    assert delete(config) is None


@pytest.mark.parametrize("cls", [QZMaestroReaderConfig, QZMaestroWriterConfig])
def test_bare_wrapper_and_proxy_registration(cls):
    wrapper = getattr(_qzmaestro, "new_" + cls.__name__)()
    assert type(wrapper).__name__ == "SwigPyObject"
    assert wrapper.own()
    # A bare wrapper is accepted as the object as well as the proxy.
    assert getattr(_qzmaestro, cls.__name__ + "_GetTags")(wrapper) == qm.TAG_ALL


def test_calls_are_reference_neutral():
    config = QZMaestroWriterConfig()
    owner = "owner-text"
    before = (sys.getrefcount(config), sys.getrefcount(owner))
    for _ in range(100):
        config.SetDefaultOwner(owner)
        config.GetDefaultOwner()
        config.SetTags(3)
        config.GetTags()
        with pytest.raises(OverflowError):
            config.SetMode(2 ** 40)
    assert (sys.getrefcount(config), sys.getrefcount(owner)) == before
