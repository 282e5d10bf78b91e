/*
 * Checks the Python object that carries a C++ pointer: its ownership flag, chaining, comparison,
 * destruction and recognition by type. The fixture's descriptor has a native destroy that records
 * pointers instead of freeing them, so a test can see what was destroyed and how often. Wrappers
 * are bound to names in __main__ and examined by Python assertions, whose failure makes Exec
 * return false. A bound name holds a reference too, so it must go before a wrapper can end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "python/runtime/qzpyruntime.h"
#include "qzpytesting.h"

namespace qzpywrappertest {

namespace {

using QZPyTesting::Bind;
using QZPyTesting::Eval;
using QZPyTesting::Exec;
using QZPyTesting::Object;
using QZPyTesting::TakeError;

// Global because the native destroy is a plain function pointer and cannot carry state; SetUp
// empties it for the next test.
std::vector<void*> destroyed;

void RecordDestroy(void* pointer) { destroyed.push_back(pointer); }

// Two static objects that give distinct addresses; their values play no part.
int native_object = 0;
int other_object = 0;

// A descriptor whose objects are destroyed into `destroyed`.
class PyRuntimeWrapperTest : public testing::Test {
 protected:
  void SetUp() override { destroyed.clear(); }
  // A test that sets proxy_destroy hands its reference to the descriptor, and it is given back
  // here. The field may be null.
  void TearDown() override {
    Py_CLEAR(type_.proxy_destroy);
    EXPECT_EQ(TakeError(), "");
  }

  Object Wrap(void* pointer, bool own) { return Object(QZPy::NewWrapper(pointer, &type_, own)); }

  QZPy::TypeInfo type_{"_p_Test__Native", "Test::Native *", &RecordDestroy};
};

TEST_F(PyRuntimeWrapperTest, TheRuntimeModuleCarriesTheRuntimeTypes) {
  Object wrapper = Wrap(&native_object, false);
  Bind("w", wrapper.get());
  // The AssertionError inside the try is not a TypeError, so it passes the except clause and fails
  // the test if the call succeeds.
  ASSERT_TRUE(Exec(
      "import sys\n"
      "runtime = sys.modules['swig_runtime_data5']\n"
      "assert type(w) is runtime.SwigPyObject\n"
      "assert type(w).__module__ == 'swig_runtime_data5'\n"
      "assert type(w).__qualname__ == 'SwigPyObject'\n"
      "assert runtime.SwigPyPacked.__qualname__ == 'SwigPyPacked'\n"
      "assert runtime.SwigVarLink.__qualname__ == 'SwigVarLink'\n"
      "try:\n"
      "    type(w)()\n"
      "    raise AssertionError('wrappers are made by the runtime only')\n"
      "except TypeError:\n"
      "    pass\n"));
}

TEST_F(PyRuntimeWrapperTest, OwnershipMethodsSetAndReportTheFlag) {
  Object wrapper = Wrap(&native_object, true);
  Bind("w", wrapper.get());
  // own returns the flag as it was before the call and sets it from the argument's truth value:
  // own(0) on an owning wrapper returns True and leaves False, and own([1]) then returns False and
  // leaves True. The final disown matters for the check on destroyed below.
  ASSERT_TRUE(Exec(
      "assert w.own() is True\n"
      "assert w.own(0) is True\n"
      "assert w.own() is False\n"
      "assert w.acquire() is None and w.own() is True\n"
      "assert w.disown() is None and w.own() is False\n"
      "assert w.own([1]) is False and w.own() is True\n"
      "w.disown()\n"));
  ASSERT_TRUE(Exec(
      "try:\n"
      "    w.own(1, 2)\n"
      "except TypeError as error:\n"
      "    assert str(error) == 'own expected at most 1 arguments, got 2', str(error)\n"));
  // Both references have to go, the C++ one and the name w, or the wrapper would live on and the
  // empty list would prove nothing.
  wrapper.reset();
  Bind("w", Py_None);
  EXPECT_TRUE(destroyed.empty()) << "a disowned wrapper leaves its object alone";
}

TEST_F(PyRuntimeWrapperTest, AppendLinksAChainAndRefusesOthersAndCycles) {
  Object first = Wrap(&native_object, false);
  Object second = Wrap(&other_object, false);
  Object third = Wrap(&other_object, false);
  Bind("a", first.get());
  Bind("b", second.get());
  Bind("c", third.get());
  // append inserts directly after the wrapper it is called on: with a -> c, a.append(b) gives a ->
  // b -> c. Appending c again would make c lead back to b, so it is refused, and c.next() stays
  // None.
  ASSERT_TRUE(Exec(
      "assert a.next() is None\n"
      "assert a.append(c) is None and a.next() is c\n"
      "a.append(b)\n"
      "assert a.next() is b and b.next() is c and c.next() is None\n"
      "for bad, kind, text in ((1, TypeError, 'Attempt to append a non SwigPyObject'),\n"
      "                        (a, ValueError, None), (c, ValueError, None)):\n"
      "    try:\n"
      "        a.append(bad)\n"
      "        raise AssertionError('appended %r' % (bad,))\n"
      "    except kind as error:\n"
      "        assert text is None or str(error) == text\n"
      "assert c.next() is None\n"
      "del a, b, c\n"));
}

TEST_F(PyRuntimeWrapperTest, ComparesHashesAndConvertsByPointer) {
  Object wrapper = Wrap(&native_object, false);
  Object same = Wrap(&native_object, false);
  Object other = Wrap(&other_object, false);
  Bind("w", wrapper.get());
  Bind("same", same.get());
  Bind("other", other.get());
  Object address(PyLong_FromVoidPtr(&native_object));
  Bind("address", address.get());
  // Which object has the lower address is not fixed, so the test asks that exactly one of the two
  // orderings holds. Comparing with 5 must give unequal rather than raise.
  ASSERT_TRUE(Exec(
      "assert w == same and not (w != same) and hash(w) == hash(same)\n"
      "assert w != other\n"
      "assert (w < other) != (other < w)\n"
      "assert int(w) == address\n"
      "assert w != 5\n"
      "assert 'Test::Native *' in repr(w), repr(w)\n"
      "del w, same, other, address\n"));
}

TEST_F(PyRuntimeWrapperTest, NativeDestroyRunsOnceForOwningWrappersOnly) {
  // The temporary holds the sole reference, so reset ends the wrapper, and any destroy runs,
  // before the next statement.
  Wrap(&native_object, true).reset();
  Wrap(&other_object, false).reset();
  EXPECT_EQ(destroyed, std::vector<void*>{&native_object});
  Wrap(nullptr, true).reset();
  EXPECT_EQ(destroyed.size(), 1u) << "an owning wrapper of nothing destroys nothing";
}

TEST_F(PyRuntimeWrapperTest, RegisteredDestroyReplacesNativeDestroyAndKeepsPendingErrors) {
  ASSERT_TRUE(Exec(
      "seen = []\n"
      "def destroy(wrapper):\n"
      "    seen.append((int(wrapper), wrapper.own()))\n"));
  type_.proxy_destroy = Eval("destroy").release();
  Object wrapper = Wrap(&native_object, true);
  // The wrapper ends while an error is pending, so the runtime must set that error aside around
  // the Python call and restore it. TakeError then clears it before more Python code runs. The
  // quotes in the expected text come from KeyError, which prints the repr of its argument.
  PyErr_SetString(PyExc_KeyError, "pending");
  wrapper.reset();
  EXPECT_EQ(TakeError(), "KeyError: 'pending'");
  EXPECT_TRUE(destroyed.empty());
  Object address(PyLong_FromVoidPtr(&native_object));
  Bind("address", address.get());
  ASSERT_TRUE(Exec("assert seen == [(address, True)], seen\n"));
}

TEST_F(PyRuntimeWrapperTest, AnErrorOfTheDestroyFunctionIsReportedAsUnraisable) {
  ASSERT_TRUE(Exec(
      "import sys\n"
      "unraisable = []\n"
      "previous_hook = sys.unraisablehook\n"
      "sys.unraisablehook = lambda report: unraisable.append(str(report.exc_value))\n"
      "def failing_destroy(wrapper):\n"
      "    raise RuntimeError('destroy failed')\n"));
  type_.proxy_destroy = Eval("failing_destroy").release();
  Object wrapper = Wrap(&native_object, true);
  PyErr_SetString(PyExc_KeyError, "pending");
  wrapper.reset();
  EXPECT_EQ(TakeError(), "KeyError: 'pending'");
  // The hook is restored before the assertion, so a failing assertion does not leave it replaced
  // for later tests.
  ASSERT_TRUE(Exec(
      "sys.unraisablehook = previous_hook\n"
      "assert unraisable == ['destroy failed'], unraisable\n"));
}

// A wrapper type made by another copy of the runtime: same qualified name and layout.
PyType_Slot foreign_slots[] = {{0, nullptr}};
// The part of the name before the last dot becomes the type's __module__, and the size leaves room
// for the wrapper's fields.
PyType_Spec foreign_spec = {"swig_runtime_data5.SwigPyObject", sizeof(QZPy::WrapperObject), 0,
                            Py_TPFLAGS_DEFAULT, foreign_slots};
// The same name over a smaller object: reading a wrapper's fields from it would overrun.
PyType_Spec small_spec = {"swig_runtime_data5.SwigPyObject", sizeof(PyObject), 0, Py_TPFLAGS_DEFAULT,
                          foreign_slots};

TEST_F(PyRuntimeWrapperTest, WrappersOfOtherRuntimeCopiesAreRecognisedByName) {
  Object foreign_type(PyType_FromSpec(&foreign_spec));
  ASSERT_NE(foreign_type, nullptr);
  auto* type_object = reinterpret_cast<PyTypeObject*>(foreign_type.get());
  // PyType_GenericAlloc zero-fills the object, so the fields not set below stay zero or null.
  Object foreign(PyType_GenericAlloc(type_object, 0));
  auto* wrapper = reinterpret_cast<QZPy::WrapperObject*>(foreign.get());
  wrapper->pointer = &native_object;
  wrapper->type = &type_;
  EXPECT_TRUE(QZPy::IsWrapper(foreign.get()));
  void* pointer = nullptr;
  EXPECT_TRUE(QZPy::ConvertPointer(foreign.get(), &type_, &pointer));
  EXPECT_EQ(pointer, &native_object);

  // The name matches here too, so the size has to decide: a bare PyObject has no room for pointer
  // and type.
  Object small_type(PyType_FromSpec(&small_spec));
  Object small(PyType_GenericAlloc(reinterpret_cast<PyTypeObject*>(small_type.get()), 0));
  EXPECT_FALSE(QZPy::IsWrapper(small.get()));
  ASSERT_TRUE(Exec(
      "class SwigPyObject:\n"
      "    pass\n"
      "SwigPyObject.__module__ = 'swig_runtime_data5'\n"
      "impostor = SwigPyObject()\n"));
  Object impostor = Eval("impostor");
  EXPECT_FALSE(QZPy::IsWrapper(impostor.get())) << "a Python class only borrowing the name";
  EXPECT_FALSE(QZPy::IsWrapper(Py_None));
}

}  // namespace

}  // namespace qzpywrappertest
