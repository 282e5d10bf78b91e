"""MaestroAtomVector and MaestroBondVector: construction, element references, indices and slices,
positions, size and capacity, and the messages of refused arguments. Every test runs for both
classes; a record is told apart by its tag (atomic_number for atoms, order for bonds)."""

import itertools
import os
import sys

import pytest

from quorvane import _qzmaestro, qzmaestro


class Kind:
    def __init__(self, record, tag, other):
        self.name = record
        self.vector_name = record + "Vector"
        self.vector = getattr(qzmaestro, self.vector_name)
        self.record = getattr(qzmaestro, record)
        self.tag = tag
        self.other = other  # the other kind, for refusals

    def make(self, tag):
        record = self.record()
        setattr(record, self.tag, tag)
        return record

    def filled(self, tags):
        return self.vector([self.make(t) for t in tags])

    def tags(self, vector):
        return [getattr(record, self.tag) for record in vector]

    def text(self, template):
        """A message template written for atoms, for this kind."""
        return template.replace("MaestroAtom", self.name)

    def function(self, op):
        return getattr(_qzmaestro, self.vector_name + "_" + op)


ATOMS = Kind("MaestroAtom", "atomic_number", None)
BONDS = Kind("MaestroBond", "order", ATOMS)
ATOMS.other = BONDS


@pytest.fixture(params=[ATOMS, BONDS], ids=["atoms", "bonds"])
def kind(request):
    return request.param


def overload_message(kind, function):
    return kind.text("Wrong number or type of arguments for overloaded function '%s'." % function)


def raises_overload(kind, function, call):
    with pytest.raises(TypeError) as error:
        call()
    assert str(error.value).startswith(overload_message(kind, function))


ELEMENT = "std::vector< QZMaestro::MaestroAtom >::value_type const &"
SOURCE = "std::vector< QZMaestro::MaestroAtom > const &"
SLICE_SOURCE = ("std::vector< QZMaestro::MaestroAtom,std::allocator< QZMaestro::MaestroAtom > >"
                " const &")
COUNT = "std::vector< QZMaestro::MaestroAtom >::size_type"


# --- Construction ---------------------------------------------------------------------------


def test_empty_and_counted_vectors(kind):
    v = kind.vector()
    assert (len(v), bool(v), v.empty(), v.size()) == (0, False, True, 0)
    assert kind.tags(kind.vector(3)) == [0, 0, 0]
    assert len(kind.vector(True)) == 1


def test_counted_copies_are_independent_of_the_element(kind):
    x = kind.make(6)
    v = kind.vector(2, x)
    setattr(x, kind.tag, 7)
    assert kind.tags(v) == [6, 6]


@pytest.mark.parametrize("container", [list, tuple, iter], ids=["list", "tuple", "iterator"])
def test_copy_from_an_iterable_keeps_the_order(kind, container):
    assert kind.tags(kind.vector(container([kind.make(1), kind.make(2)]))) == [1, 2]
    assert len(kind.vector(container([]))) == 0


def test_a_generator_source_is_read_once_and_fully(kind):
    # The overload check reads the items; the copy must still get all of them.
    v = kind.vector(kind.make(t) for t in (3, 4, 5))
    assert kind.tags(v) == [3, 4, 5]
    v[1:2] = (kind.make(t) for t in (8, 9))
    assert kind.tags(v) == [3, 8, 9, 5]


def test_copy_of_a_vector_is_independent(kind):
    v = kind.filled([1, 2])
    u = kind.vector(v)
    setattr(u[0], kind.tag, 9)
    assert kind.tags(v) == [1, 2] and kind.tags(u) == [9, 2]


def test_construction_refusals(kind):
    x = kind.make(1)
    # itertools.count(): the check stops at the first item that is no record.
    for argument in (kind.other.vector(1), [x, 5], "ab", -1, itertools.count()):
        raises_overload(kind, "new_MaestroAtomVector", lambda: kind.vector(argument))
    with pytest.raises(TypeError) as error:
        kind.vector([x, None])
    assert str(error.value) == kind.text(
        "in method 'new_MaestroAtomVector', argument 1 of type '%s'" % SOURCE)
    with pytest.raises(TypeError) as error:
        kind.vector(None)
    assert str(error.value) == kind.text(
        "invalid null reference in method 'new_MaestroAtomVector', argument 1 of type '%s'"
        % SOURCE)


# --- Indices and element references ---------------------------------------------------------


def test_negative_indices_and_out_of_range(kind):
    v = kind.filled([10, 11, 12, 13, 14])
    assert getattr(v[-1], kind.tag) == 14 and getattr(v[-5], kind.tag) == 10
    for index in (5, -6, -2**63, 2**63 - 1):
        with pytest.raises(IndexError, match="^index out of range$"):
            v[index]
        with pytest.raises(IndexError, match="^index out of range$"):
            v[index] = kind.make(1)
        with pytest.raises(IndexError, match="^index out of range$"):
            del v[index]
    for index in (2**63, 1.0):
        raises_overload(kind, "MaestroAtomVector___getitem__", lambda: v[index])
    assert kind.tags(v) == [10, 11, 12, 13, 14]


def test_element_reads_are_references_that_keep_the_vector(kind):
    v = kind.filled([1, 2])
    e = v[0]
    setattr(e, kind.tag, 42)
    assert getattr(v[0], kind.tag) == 42
    assert e.__swig_container is v
    for end in (v.front(), v.back()):
        assert end.__swig_container is v
    setattr(v.back(), kind.tag, 43)
    assert kind.tags(v) == [42, 43]


def test_an_element_reference_outlives_its_vector_name(kind):
    e = kind.filled([5])[0]  # the vector object lives on through the reference
    assert getattr(e, kind.tag) == 5


def test_pop_and_iteration_give_copies(kind):
    v = kind.filled([1, 2, 3])
    for value in v:
        setattr(value, kind.tag, 99)
    p = v.pop()
    setattr(p, kind.tag, 98)
    assert kind.tags(v) == [1, 2] and getattr(p, kind.tag) == 98


def test_element_assignment(kind):
    v = kind.filled([1, 2])
    v[0] = kind.make(7)
    v[1] = v[0]
    assert kind.tags(v) == [7, 7]
    raises_overload(kind, "MaestroAtomVector___setitem__", lambda: v.__setitem__(0, None))


def test_empty_vector_ends_raise_index_error(kind):
    v = kind.vector()
    with pytest.raises(IndexError, match="^pop from empty container$"):
        v.pop()
    for operation in (v.front, v.back, v.pop_back):
        with pytest.raises(IndexError):
            operation()


# --- Slices ---------------------------------------------------------------------------------


@pytest.mark.parametrize("slice_, expected", [
    (slice(1, 3), [1, 2]), (slice(None, None, -1), [4, 3, 2, 1, 0]), (slice(7, None), []),
    (slice(5, None), []), (slice(3, 1), []), (slice(-100, 100), [0, 1, 2, 3, 4]),
    (slice(None, None, -2), [4, 2, 0]), (slice(-2, None), [3, 4])])
def test_slice_reads_are_new_vectors(kind, slice_, expected):
    v = kind.filled(range(5))
    part = v[slice_]
    assert type(part) is kind.vector and kind.tags(part) == expected
    if expected:
        setattr(part[0], kind.tag, 77)
        assert kind.tags(v) == [0, 1, 2, 3, 4]


@pytest.mark.parametrize("slice_, expected", [
    (slice(0, 1), [1, 2, 3, 4]), (slice(None, None, 2), [1, 3]), (slice(None, None, -2), [1, 3]),
    (slice(7, None), [0, 1, 2, 3, 4]), (slice(1, -1), [0, 4])])
def test_slice_deletion(kind, slice_, expected):
    v = kind.filled(range(5))
    del v[slice_]
    assert kind.tags(v) == expected
    u = kind.filled(range(5))
    _qzmaestro.__dict__[kind.vector_name + "___setitem__"](u, slice_)  # the one-argument form
    assert kind.tags(u) == expected


def test_zero_step(kind):
    v = kind.filled(range(5))
    for operation in (lambda: v[::0], lambda: v.__delitem__(slice(None, None, 0)),
                      lambda: v.__setitem__(slice(None, None, 0), [])):
        with pytest.raises(ValueError, match="^slice step cannot be zero$"):
            operation()
    assert kind.tags(v) == [0, 1, 2, 3, 4]


@pytest.mark.parametrize("slice_, source, expected", [
    (slice(1, 3), [7], [0, 7, 3, 4]), (slice(1, 1), [7, 8], [0, 7, 8, 1, 2, 3, 4]),
    (slice(5, None), [7], [0, 1, 2, 3, 4, 7]), (slice(None, None, 2), [7, 8, 7], [7, 1, 8, 3, 7]),
    (slice(None, None, -2), [7, 8, 9], [9, 1, 8, 3, 7]), (slice(3, 1), [7], [0, 1, 2, 7, 3, 4])])
def test_slice_assignment(kind, slice_, source, expected):
    v = kind.filled(range(5))
    v[slice_] = [kind.make(t) for t in source]
    assert kind.tags(v) == expected


def test_slice_assignment_from_a_vector(kind):
    v = kind.filled(range(5))
    v[0:2] = kind.filled([8, 9, 10])
    assert kind.tags(v) == [8, 9, 10, 2, 3, 4]


def test_slice_assignment_refusals_leave_the_vector(kind):
    v = kind.filled(range(5))
    with pytest.raises(ValueError) as error:
        v[::2] = [kind.make(1)]
    assert str(error.value) == "attempt to assign sequence of size 1 to extended slice of size 3"
    with pytest.raises(TypeError) as error:
        v[0:1] = [None]
    assert str(error.value) == kind.text(
        "in method 'MaestroAtomVector___setitem__', argument 3 of type '%s'" % SLICE_SOURCE)
    raises_overload(kind, "MaestroAtomVector___setitem__", lambda: v.__setitem__(slice(0, 1), [5]))
    assert kind.tags(v) == [0, 1, 2, 3, 4]


# --- Sources and elements that live in the vector itself ------------------------------------


@pytest.mark.parametrize("operation, expected", [
    (lambda v: v.__setitem__(slice(1, 3), v), [0, 0, 1, 2, 3, 4, 3, 4]),
    (lambda v: v.__setitem__(slice(None, None, -1), v), [4, 3, 2, 1, 0]),
    (lambda v: v.assign(4, v[2]), [2, 2, 2, 2]),
    (lambda v: v.resize(40, v[4]), [0, 1, 2, 3, 4] + [4] * 35),
    (lambda v: v.insert(v.begin(), 30, v[3]), [3] * 30 + [0, 1, 2, 3, 4]),
    (lambda v: v.insert(v.begin(), v[4]), [4, 0, 1, 2, 3, 4]),
    (lambda v: v.append(v[1]), [0, 1, 2, 3, 4, 1]),
    (lambda v: v.__setitem__(0, v[3]), [3, 1, 2, 3, 4])])
def test_sources_inside_the_vector_are_read_first(kind, operation, expected):
    v = kind.filled(range(5))
    v.reserve(5)
    operation(v)
    assert kind.tags(v) == expected


# --- Appending, positions, size and capacity ------------------------------------------------


def test_append_refusals(kind):
    v = kind.vector()
    for function in ("append", "push_back"):
        with pytest.raises(TypeError) as error:
            getattr(v, function)(None)
        assert str(error.value) == kind.text(
            "invalid null reference in method 'MaestroAtomVector_%s', argument 2 of type '%s'"
            % (function, ELEMENT))
        with pytest.raises(TypeError) as error:
            getattr(v, function)(kind.other.make(1))
        assert str(error.value) == kind.text(
            "in method 'MaestroAtomVector_%s', argument 2 of type '%s'" % (function, ELEMENT))
    v.push_back(kind.make(3))
    v.append(kind.make(4))
    assert kind.tags(v) == [3, 4]


def test_counts_and_capacity(kind):
    v = kind.filled(range(5))
    with pytest.raises(OverflowError) as error:
        v.reserve(-1)
    assert str(error.value) == kind.text(
        "in method 'MaestroAtomVector_reserve', argument 2 of type '%s'" % COUNT)
    with pytest.raises(TypeError):
        v.reserve(1.5)
    raises_overload(kind, "MaestroAtomVector_resize", lambda: v.resize(-1))
    for operation in (lambda: v.reserve(2**62), lambda: v.resize(2**62),
                      lambda: v.assign(2**62, kind.make(1)),
                      lambda: v.insert(v.end(), 2**62, kind.make(1)),
                      lambda: kind.vector(2**62)):
        with pytest.raises(RuntimeError, match="^vector too long$"):
            operation()
    v.reserve(10)
    assert len(v) == 5 and v.capacity() >= 10
    capacity = v.capacity()
    v.clear()
    assert len(v) == 0 and v.capacity() == capacity


def test_resize_and_assign(kind):
    v = kind.filled(range(5))
    v.resize(2)
    assert kind.tags(v) == [0, 1]
    v.resize(4, kind.make(8))
    assert kind.tags(v) == [0, 1, 8, 8]
    v.resize(5)
    assert kind.tags(v) == [0, 1, 8, 8, 0]
    v.assign(3, kind.make(6))
    assert kind.tags(v) == [6, 6, 6]


def test_insert_and_erase_at_positions(kind):
    v = kind.filled(range(5))
    assert v.end() - v.begin() == 5 and v.begin() - v.end() == -5
    i = v.insert(v.begin(), kind.make(9))
    assert getattr(i.value(), kind.tag) == 9 and kind.tags(v) == [9, 0, 1, 2, 3, 4]
    assert v.insert(v.end(), 2, kind.make(8)) is None
    assert kind.tags(v) == [9, 0, 1, 2, 3, 4, 8, 8]
    after = v.erase(v.begin())
    assert getattr(after.value(), kind.tag) == 0 and kind.tags(v) == [0, 1, 2, 3, 4, 8, 8]
    rest = v.erase(v.begin() + 1, v.begin() + 3)
    assert getattr(rest.value(), kind.tag) == 3 and kind.tags(v) == [0, 3, 4, 8, 8]
    v.erase(v.begin(), v.end())
    assert len(v) == 0


def test_positions_are_checked_on_use(kind):
    v = kind.filled(range(3))
    raises_overload(kind, "MaestroAtomVector_erase", lambda: v.erase(v.rbegin()))
    raises_overload(kind, "MaestroAtomVector_erase", lambda: v.erase(kind.other.vector(1).begin()))
    raises_overload(kind, "MaestroAtomVector_insert",
                    lambda: v.insert(qzmaestro.StringStringMap().begin(), kind.make(1)))
    with pytest.raises(ValueError):
        v.erase(kind.filled([1]).begin())  # a position in another vector of the same kind
    with pytest.raises(IndexError):
        v.erase(v.end())
    with pytest.raises(ValueError):
        v.erase(v.end(), v.begin())
    stale = v.end()
    v.pop_back()
    for operation in (lambda: v.erase(stale), lambda: v.insert(stale, kind.make(1))):
        with pytest.raises(IndexError):
            operation()
    assert kind.tags(v) == [0, 1]


def test_iterator_positions(kind):
    v = kind.filled(range(5))
    assert v.rbegin().distance(v.rend()) == 5
    assert getattr(v.rbegin().value(), kind.tag) == 4
    assert kind.tags(v.iterator()) == [0, 1, 2, 3, 4]
    it = kind.filled([1, 2]).iterator()  # keeps its vector alive
    assert kind.tags(it) == [1, 2]


def test_swap_exchanges_contents(kind):
    v, u = kind.filled([1, 2]), kind.filled([3])
    v.swap(u)
    assert kind.tags(v) == [3] and kind.tags(u) == [1, 2]
    with pytest.raises(TypeError) as error:
        v.swap(None)
    assert str(error.value) == kind.text(
        "invalid null reference in method 'MaestroAtomVector_swap', argument 2 of type "
        "'std::vector< QZMaestro::MaestroAtom > &'")


def test_vectors_of_a_record(kind):
    m = qzmaestro.MaestroMol()
    field = "atoms" if kind is ATOMS else "bonds"
    getattr(m, field).append(kind.make(6))
    assert kind.tags(getattr(m, field)) == [6]
    copy = kind.vector(getattr(m, field))
    copy.append(kind.make(7))
    assert len(getattr(m, field)) == 1
    view = getattr(m, field)
    kind.function("swap")(view, copy)
    assert kind.tags(getattr(m, field)) == [6, 7]
    getattr(_qzmaestro, "delete_" + kind.vector_name)(view)  # a view is not destroyed
    assert kind.tags(getattr(m, field)) == [6, 7]
    e = getattr(m, field)[0]
    setattr(m, field, kind.vector(3))  # replaces the record's vector: its references retire
    with pytest.raises(TypeError, match="null reference"):
        getattr(e, kind.tag)


def test_get_allocator_gives_an_owned_object(kind):
    assert kind.vector().get_allocator() is not None


# --- Calling forms and refused vectors ------------------------------------------------------


def test_argument_counts_and_vector_arguments(kind):
    getitem = kind.function("__getitem__")
    raises_overload(kind, "MaestroAtomVector___getitem__", lambda: getitem(kind.vector()))
    with pytest.raises(TypeError) as error:
        getitem(kind.vector(), 0, 1)
    assert str(error.value).startswith(kind.text(
        "MaestroAtomVector___getitem__ expected at most 2 arguments, got 3\n"
        "Additional information:\n" + overload_message(kind, "MaestroAtomVector___getitem__")))
    with pytest.raises(TypeError) as error:
        getitem([kind.make(1)], 0)  # passes the check as a source, not as the vector
    assert str(error.value) == kind.text(
        "in method 'MaestroAtomVector___getitem__', argument 1 of type "
        "'std::vector< QZMaestro::MaestroAtom > const *'")
    for function in ("size", "__len__", "clear", "front"):
        with pytest.raises(TypeError, match="null reference"):
            kind.function(function)(None)
    with pytest.raises(TypeError) as error:
        kind.function("append")(kind.other.vector(), kind.make(1))
    assert "argument 1 of type" in str(error.value)
    assert getattr(_qzmaestro, "delete_" + kind.vector_name)(None) is None


def test_calls_leave_reference_counts_unchanged(kind):
    v, x = kind.filled([1, 2, 3]), kind.make(4)
    before = (sys.getrefcount(v), sys.getrefcount(x))
    for _ in range(20):
        v.append(x)
        v[0] = x
        v[1:2] = [x]
        len(v), v[::2], v.pop(), v.insert(v.begin(), x), v.erase(v.begin())
        v.resize(3, x)
    assert (sys.getrefcount(v), sys.getrefcount(x)) == before


# --- References whose element moved ---------------------------------------------------------


def test_references_of_moved_elements_are_retired(kind):
    v = kind.filled(range(3))
    v.reserve(3)
    stay, moved = v[0], v[2]
    del v[1]  # moves the later elements only
    assert getattr(stay, kind.tag) == 0
    with pytest.raises(TypeError, match="null reference"):
        getattr(moved, kind.tag)
    for change in (lambda v: v.reserve(1000), lambda v: v.clear(),
                   lambda v: v.swap(kind.vector()), lambda v: v.assign(2, kind.make(1)),
                   lambda v: v.resize(0), lambda v: v.pop_back(),
                   lambda v: getattr(_qzmaestro, "delete_" + kind.vector_name)(v)):
        v = kind.filled([1])
        e = v.back()
        change(v)
        with pytest.raises(TypeError, match="null reference"):
            getattr(e, kind.tag)


def test_references_stay_while_their_element_stays(kind):
    v = kind.filled([1, 2])
    v.reserve(10)
    e = v[1]
    v.append(kind.make(3))
    v[0:1] = [kind.make(5)]
    assert getattr(e, kind.tag) == 2


# gcc's runtime is libasan.so, clang's libclang_rt.asan-x86_64.so.
@pytest.mark.skipif("asan" in os.environ.get("LD_PRELOAD", ""),
                    reason="the sanitizer's operator new stops the process instead of throwing")
def test_storage_beyond_the_address_space_is_a_memory_error(python_process):
    # 2**54 records fit the size limit of both vectors but no address space; the vector keeps its
    # elements.
    process = python_process("""
        from quorvane import qzmaestro
        for vector_class in (qzmaestro.MaestroAtomVector, qzmaestro.MaestroBondVector):
            v = vector_class(2)
            try:
                v.reserve(2**54)
            except MemoryError as error:
                print(type(error).__name__, len(v))
        """)
    assert process.stdout.splitlines() == ["MemoryError 2"] * 2, process.stderr
