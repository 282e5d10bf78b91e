"""StringStringMap: the mapping protocol, the dict-like methods, the sorted-map methods and their
argument errors."""

import pytest

from quorvane import _qzmaestro
from quorvane.qzmaestro import StringStringMap

MAP = "std::map< std::string,std::string >"
KEY = MAP + "::key_type const &"
VALUE = MAP + "::mapped_type const &"


def overload_text(function, prototypes):
    return ("Wrong number or type of arguments for overloaded function '%s'.\n"
            "  Possible C/C++ prototypes are:\n" % function
            + "".join("    %s\n" % p for p in prototypes))


NEW_PROTOTYPES = [MAP + "::map(std::less< std::string > const &)", MAP + "::map()",
                  MAP + "::map(" + MAP + " const &)"]
SETITEM_PROTOTYPES = [MAP + "::__setitem__(" + KEY + ")",
                      MAP + "::__setitem__(" + KEY + "," + VALUE + ")"]
ERASE_PROTOTYPES = [MAP + "::erase(" + KEY + ")", MAP + "::erase(" + MAP + "::iterator)",
                    MAP + "::erase(" + MAP + "::iterator," + MAP + "::iterator)"]


@pytest.fixture
def ab():
    """Built from a dict given out of key order."""
    return StringStringMap({"b": "2", "a": "1"})


def test_empty_map():
    m = StringStringMap()
    assert (len(m), bool(m), m.empty(), m.size()) == (0, False, True, 0)
    assert m.keys() == [] and m.values() == [] and m.items() == [] and m.asdict() == {}


def test_listings_follow_key_order(ab):
    assert ab.keys() == ["a", "b"]
    assert ab.values() == ["1", "2"]
    assert ab.items() == [("a", "1"), ("b", "2")]
    d = ab.asdict()
    assert d == {"a": "1", "b": "2"} and list(d) == ["a", "b"]
    assert list(ab) == ["a", "b"]


def test_keys_sort_by_bytes():
    m = StringStringMap()
    for key in ["b", "B", "ab", "a", "", "\u00e9", "a\x00b"]:
        m[key] = key
    assert m.keys() == ["", "B", "a", "a\x00b", "ab", "b", "\u00e9"]
    assert m["a\x00b"] == "a\x00b" and m["a"] == "a"


def test_set_replace_and_read(ab):
    ab["c"] = "3"
    ab["a"] = "x"
    assert len(ab) == 3 and ab["a"] == "x" and ab["c"] == "3"
    ab["e"] = "caf\u00e9"
    assert ab["e"] == "caf\u00e9"


@pytest.mark.parametrize("call", [lambda m: m["zz"], lambda m: m.__delitem__("zz")])
def test_missing_key_is_index_error(ab, call):
    with pytest.raises(IndexError, match="^key not found$"):
        call(ab)
    assert ab.items() == [("a", "1"), ("b", "2")]


def test_setitem_with_key_alone_removes(ab):
    assert _qzmaestro.StringStringMap___setitem__(ab, "zz") is None
    assert _qzmaestro.StringStringMap___setitem__(ab, "a") is None
    assert ab.keys() == ["b"]


def test_membership_and_count(ab):
    assert "a" in ab and "zz" not in ab
    assert ab.has_key("b") and not ab.has_key("c")
    assert (ab.count("a"), ab.count("zz")) == (1, 0)


@pytest.mark.parametrize("function, call", [
    ("StringStringMap___contains__", lambda m: 5 in m),
    ("StringStringMap___getitem__", lambda m: m[5]),
    ("StringStringMap___getitem__", lambda m: m[b"a"]),
    ("StringStringMap___getitem__", lambda m: m["\udcff"]),
    ("StringStringMap_find", lambda m: m.find(1.5)),
    ("StringStringMap___delitem__", lambda m: m.__delitem__(5)),
])
def test_key_that_is_no_text(ab, function, call):
    with pytest.raises(TypeError) as error:
        call(ab)
    assert str(error.value) == "in method '%s', argument 2 of type '%s'" % (function, KEY)


def test_setitem_argument_errors(ab):
    with pytest.raises(TypeError) as error:
        ab["k"] = 5
    assert str(error.value) == overload_text("StringStringMap___setitem__", SETITEM_PROTOTYPES)
    with pytest.raises(TypeError) as error:
        ab["k"] = None
    assert str(error.value) == ("invalid null reference in method 'StringStringMap___setitem__', "
                                "argument 3 of type '%s'" % VALUE)
    with pytest.raises(TypeError) as error:
        ab[None] = "v"
    assert str(error.value) == ("invalid null reference in method 'StringStringMap___setitem__', "
                                "argument 2 of type '%s'" % KEY)
    assert ab.items() == [("a", "1"), ("b", "2")]


def test_setitem_refuses_a_dict_as_the_map():
    """A dict passes the dispatch check but is no map object."""
    with pytest.raises(TypeError) as error:
        _qzmaestro.StringStringMap___setitem__({}, "k", "v")
    assert str(error.value) == ("in method 'StringStringMap___setitem__', argument 1 of type '%s *'"
                                % MAP)


@pytest.mark.parametrize("args", [({1: "a"},), ({"a": None},), ([("a", "b")],), ("ab",), (1,)])
def test_constructor_refuses_other_sources(args):
    with pytest.raises(TypeError) as error:
        StringStringMap(*args)
    assert str(error.value) == overload_text("new_StringStringMap", NEW_PROTOTYPES)


def test_constructor_argument_count_and_none():
    with pytest.raises(TypeError) as error:
        StringStringMap(1, 2)
    assert str(error.value) == ("new_StringStringMap expected at most 1 arguments, got 2\n"
                                "Additional information:\n"
                                + overload_text("new_StringStringMap", NEW_PROTOTYPES))
    with pytest.raises(TypeError) as error:
        StringStringMap(None)
    assert str(error.value) == ("invalid null reference in method 'new_StringStringMap', "
                                "argument 1 of type '%s const &'" % MAP)


def test_new_returns_a_bare_owning_wrapper():
    wrapper = _qzmaestro.new_StringStringMap()
    assert type(wrapper).__name__ == "SwigPyObject" and wrapper.own()


def test_copy_is_independent(ab):
    n = StringStringMap(ab)
    n["a"] = "changed"
    del n["b"]
    assert ab.items() == [("a", "1"), ("b", "2")]


class ChangingItems(dict):
    """A dict subclass whose items() is valid at the dispatch check and not at the conversion."""

    calls = 0

    def items(self):
        ChangingItems.calls += 1
        return [("a", "1")] if ChangingItems.calls == 1 else [("a", 2)]


def test_dict_source_checked_again_at_conversion():
    with pytest.raises(TypeError) as error:
        StringStringMap(ChangingItems())
    assert str(error.value) == ("in method 'new_StringStringMap', argument 1 of type '%s const &'"
                                % MAP)


def test_erase_forms(ab):
    ab["c"] = "3"
    assert ab.erase("a") == 1 and ab.erase("a") == 0
    assert ab.erase(ab.find("b")) is None and ab.keys() == ["c"]
    ab["d"] = "4"
    assert ab.erase(ab.begin(), ab.end()) is None and len(ab) == 0


def test_erase_range_is_half_open():
    m = StringStringMap({"a": "1", "b": "2", "c": "3", "d": "4"})
    m.erase(m.find("b"), m.find("d"))
    assert m.keys() == ["a", "d"]
    m.erase(m.begin(), m.begin())
    assert m.keys() == ["a", "d"]


@pytest.mark.parametrize("args", [lambda m: (m.rbegin(),), lambda m: (5,),
                                  lambda m: (m.begin(), "x"), lambda m: (m.begin(), m.rend())])
def test_erase_overload_failures(ab, args):
    with pytest.raises(TypeError) as error:
        ab.erase(*args(ab))
    assert str(error.value) == overload_text("StringStringMap_erase", ERASE_PROTOTYPES)


def test_erase_positions_are_checked(ab):
    """Positions are checked against this map: the end, another map's, a removed entry and a
    reversed range are refused, and the map is unchanged."""
    other = StringStringMap({"a": "1"})
    with pytest.raises(IndexError):
        ab.erase(ab.end())
    with pytest.raises(ValueError):
        ab.erase(other.begin())
    stale = ab.find("a")
    del ab["a"]
    with pytest.raises(IndexError):
        ab.erase(stale)
    ab["a"] = "1"
    with pytest.raises(ValueError):
        ab.erase(ab.end(), ab.begin())
    with pytest.raises(ValueError):
        ab.erase(ab.find("b"), ab.find("a"))
    assert ab.items() == [("a", "1"), ("b", "2")]


def test_find_and_bounds():
    m = StringStringMap({"a": "1", "ab": "2", "b": "3"})
    assert m.find("zz") == m.end()
    assert m.find("ab").value() == ("ab", "2")
    assert m.lower_bound("aa").value() == ("ab", "2")
    assert m.lower_bound("ab").value() == ("ab", "2")
    assert m.upper_bound("ab").value() == ("b", "3")
    assert m.lower_bound("c") == m.end()


def test_swap(ab):
    n = StringStringMap({"x": "9"})
    ab.swap(n)
    assert ab.items() == [("x", "9")] and n.items() == [("a", "1"), ("b", "2")]
    with pytest.raises(TypeError) as error:
        ab.swap({})
    assert str(error.value) == "in method 'StringStringMap_swap', argument 2 of type '%s &'" % MAP
    with pytest.raises(TypeError) as error:
        ab.swap(None)
    assert str(error.value) == ("invalid null reference in method 'StringStringMap_swap', "
                                "argument 2 of type '%s &'" % MAP)


def test_clear_and_allocator(ab):
    allocator = ab.get_allocator()
    assert type(allocator).__name__ == "SwigPyObject"
    ab.clear()
    assert len(ab) == 0


def test_listings_are_snapshots(ab):
    k = ab.keys()
    k.append("z")
    items = ab.items()
    ab["c"] = "3"
    assert ab.keys() == ["a", "b", "c"] and items == [("a", "1"), ("b", "2")]


@pytest.mark.parametrize("function, type_text", [
    ("StringStringMap_size", MAP + " const *"), ("StringStringMap___len__", MAP + " const *"),
    ("StringStringMap_keys", MAP + " *"), ("StringStringMap_clear", MAP + " *"),
])
def test_map_argument_refused(function, type_text):
    with pytest.raises(TypeError) as error:
        getattr(_qzmaestro, function)({"a": "1"})
    assert str(error.value) == "in method '%s', argument 1 of type '%s'" % (function, type_text)
    with pytest.raises(TypeError, match="^invalid null reference"):
        getattr(_qzmaestro, function)(None)


def test_fixed_argument_counts():
    with pytest.raises(TypeError, match=r"^StringStringMap___getitem__ expected 2 arguments, got 1$"):
        _qzmaestro.StringStringMap___getitem__(StringStringMap())
