"""SwigPyIterator over StringStringMap: Python iteration, stepping, copies and arithmetic,
comparisons, argument errors, and positions whose entry or map changes."""

import gc
import sys

import pytest

from quorvane import _qzmaestro
from quorvane.qzmaestro import StringStringMap, SwigPyIterator

INCR_OVERLOAD = ("Wrong number or type of arguments for overloaded function 'SwigPyIterator_incr'."
                 "\n  Possible C/C++ prototypes are:\n"
                 "    swig::SwigPyIterator::incr(size_t)\n    swig::SwigPyIterator::incr()\n")


@pytest.fixture
def abc():
    return StringStringMap({"c": "3", "a": "1", "b": "2"})


def test_bounded_iterators_yield_each_form_in_key_order():
    m = StringStringMap({"b": "2", "a": "1"})
    assert list(m.iterator()) == [("a", "1"), ("b", "2")]
    assert list(m.key_iterator()) == ["a", "b"]
    assert list(m.value_iterator()) == ["1", "2"]
    assert [k for k in m] == ["a", "b"]


def test_iteration_stops_and_stays_stopped(abc):
    it = abc.iterator()
    assert len(list(it)) == 3
    with pytest.raises(StopIteration):
        next(it)
    with pytest.raises(StopIteration):
        next(StringStringMap().iterator())


def test_previous_and_first_position(abc):
    it = abc.iterator()
    it.incr()
    assert it.previous() == ("a", "1")
    fresh = abc.iterator()
    with pytest.raises(StopIteration):
        fresh.previous()
    assert fresh.value() == ("a", "1")


def test_steps_already_taken_stay_taken(abc):
    it = abc.iterator()
    with pytest.raises(StopIteration):
        it.incr(5)
    with pytest.raises(StopIteration):
        it.value()
    it.decr(3)
    assert it.value() == ("a", "1")


def test_incr_forms(abc):
    it = abc.iterator()
    assert it.incr(0) is it and it.value() == ("a", "1")
    with pytest.raises(TypeError) as error:
        it.incr(-1)
    assert str(error.value) == INCR_OVERLOAD
    with pytest.raises(TypeError) as error:
        _qzmaestro.SwigPyIterator_incr(it, 1, 2)
    assert str(error.value) == ("SwigPyIterator_incr expected at most 2 arguments, got 3\n"
                                "Additional information:\n" + INCR_OVERLOAD)
    with pytest.raises(TypeError, match="swig::SwigPyIterator::decr"):
        it.decr(2 ** 64)


def test_stepped_result_is_the_same_iterator(abc):
    it = abc.iterator()
    it2 = it.incr()
    it.incr()
    assert it2.value() == ("c", "3") and it.advance(-1).value() == ("b", "2")


def test_copies_move_independently_and_step_back(abc):
    it = abc.iterator()
    it.incr()
    c = it.copy()
    assert c.value() == it.value()
    c.incr()
    assert it.value() == ("b", "2") and c.value() == ("c", "3")
    assert it.copy().previous() == ("a", "1")
    assert (it - 1).value() == ("a", "1") and (it + -1).value() == ("a", "1")
    assert it.value() == ("b", "2")


def test_arithmetic_operators(abc):
    it = abc.iterator()
    ahead = it + 1
    assert ahead.value() == ("b", "2") and it.value() == ("a", "1")
    it += 2
    assert it.value() == ("c", "3") and it.thisown
    it -= 1
    assert it.value() == ("b", "2")
    it += 0
    it -= 0
    assert it.value() == ("b", "2")
    with pytest.raises(StopIteration):
        it + 5
    with pytest.raises(StopIteration):
        it += 5
    with pytest.raises(StopIteration):
        it.value()


def test_distances(abc):
    assert abc.begin().distance(abc.end()) == 3
    assert abc.end() - abc.begin() == 3
    assert abc.rbegin().distance(abc.rend()) == 3
    assert abc.find("b").distance(abc.find("b")) == 0
    with pytest.raises(ValueError, match="cannot be reached"):
        abc.end().distance(abc.begin())


def test_reverse_positions(abc):
    r = abc.rbegin()
    assert r.value() == ("c", "3")
    r.incr()
    assert r.value() == ("b", "2")
    assert (abc.rend() - 1).value() == ("a", "1")
    with pytest.raises(StopIteration):
        abc.rend().value()
    assert abc.rbegin() == abc.rbegin() and abc.rbegin() != abc.rend()


def test_equality_and_mismatched_kinds(abc):
    assert abc.begin() == abc.iterator()
    assert abc.find("a") == abc.begin() and abc.find("zz") == abc.end()
    assert not (abc.begin() == StringStringMap({"a": "1"}).begin())
    for call in [lambda: abc.begin() == abc.rbegin(), lambda: abc.begin().equal(abc.rend()),
                 lambda: abc.begin().distance(abc.rbegin()), lambda: abc.end() - abc.rbegin()]:
        with pytest.raises(RuntimeError) as error:
            call()
        wrapped = error.value.args[0]
        assert type(wrapped).__name__ == "SwigPyObject" and "invalid_argument" in repr(wrapped)
    assert (abc.begin() == None) is False  # noqa: E711
    assert (abc.begin() != 5) is True


def test_step_argument_errors(abc):
    it = abc.iterator()
    with pytest.raises(OverflowError) as error:
        it.advance(2 ** 63)
    assert str(error.value) == "in method 'SwigPyIterator_advance', argument 2 of type 'ptrdiff_t'"
    with pytest.raises(TypeError) as error:
        it.advance("x")
    assert str(error.value) == "in method 'SwigPyIterator_advance', argument 2 of type 'ptrdiff_t'"
    with pytest.raises(TypeError, match="unsupported operand"):
        it + "x"
    with pytest.raises(OverflowError):
        it + 2 ** 63
    with pytest.raises(StopIteration):
        it.advance(-2 ** 63)
    assert _qzmaestro.SwigPyIterator___sub__(it, 1, 2) is NotImplemented
    assert _qzmaestro.SwigPyIterator___sub__(it, 2 ** 63) is NotImplemented


def test_iterator_argument_errors(abc):
    with pytest.raises(TypeError) as error:
        abc.begin().distance(None)
    assert str(error.value) == ("invalid null reference in method 'SwigPyIterator_distance', "
                                "argument 2 of type 'swig::SwigPyIterator const &'")
    with pytest.raises(TypeError) as error:
        abc.begin().equal(abc)
    assert str(error.value) == ("in method 'SwigPyIterator_equal', argument 2 of type "
                                "'swig::SwigPyIterator const &'")
    with pytest.raises(TypeError) as error:
        _qzmaestro.SwigPyIterator_value(abc)
    assert str(error.value) == ("in method 'SwigPyIterator_value', argument 1 of type "
                                "'swig::SwigPyIterator const *'")
    for function in ["SwigPyIterator_value", "SwigPyIterator___next__", "SwigPyIterator_copy"]:
        with pytest.raises(TypeError, match="^invalid null reference"):
            getattr(_qzmaestro, function)(None)
    with pytest.raises(AttributeError):
        SwigPyIterator()


def test_every_iterator_keeps_its_map_alive():
    it = StringStringMap({"a": "1"}).iterator()
    assert it.value() == ("a", "1") and it.value() == ("a", "1")
    bare = StringStringMap({"a": "1"}).begin()
    gc.collect()
    assert bare.value() == ("a", "1")


def test_iterators_release_their_map(abc):
    before = sys.getrefcount(abc)
    positions = [abc.iterator(), abc.begin(), abc.rend(), abc.find("b"), abc.begin() + 1]
    assert sys.getrefcount(abc) == before + len(positions)
    for it in positions:
        assert it.copy().distance(it) == 0 and it.copy() == it
    del positions, it
    assert sys.getrefcount(abc) == before


def test_position_of_an_erased_entry_refuses_use(abc):
    b = abc.find("b")
    del abc["b"]
    for call in [b.value, b.incr, b.decr, lambda: b.distance(abc.end())]:
        with pytest.raises(IndexError, match="removed"):
            call()
    assert b != abc.find("c")
    abc["b"] = "again"
    assert b.value() == ("b", "again")


def test_positions_survive_other_changes(abc):
    b = abc.find("b")
    del abc["a"]
    abc["bb"] = "4"
    abc["b"] = "x"
    assert b.value() == ("b", "x") and (b + 1).value() == ("bb", "4")


def test_bare_positions_stop_at_the_map_ends(abc):
    with pytest.raises(StopIteration):
        abc.end().value()
    with pytest.raises(StopIteration):
        abc.end().incr()
    with pytest.raises(StopIteration):
        abc.begin().decr()
    with pytest.raises(StopIteration):
        abc.rend().incr()
    assert list(abc.find("b")) == [("b", "2"), ("c", "3")]


def test_positions_of_two_maps(abc):
    other = StringStringMap(abc)
    with pytest.raises(ValueError, match="different maps"):
        abc.begin().distance(other.end())


def test_bounded_iterator_over_a_cleared_map(abc):
    it = abc.iterator()
    it.incr()
    abc.clear()
    with pytest.raises(IndexError):
        next(it)


def test_iterator_over_a_record_view_keeps_the_record():
    """The view keeps its record alive, and the iterator keeps the view."""
    from quorvane.qzmaestro import MaestroAtom
    atom = MaestroAtom()
    atom.properties["s_m_k"] = "v"
    it = atom.properties.iterator()
    bare = atom.properties.find("s_m_k")
    del atom
    gc.collect()
    assert list(it) == [("s_m_k", "v")] and bare.value() == ("s_m_k", "v")
