#include "python/runtime/qzpyguard.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "qzpytesting.h"

namespace qzpyguardtest {

namespace {

using QZPyTesting::TakeError;

// A library error class and one derived from it, as a module's table names them.
struct LibraryError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct LibraryParseError : LibraryError {
  using LibraryError::LibraryError;
};

// The derived class comes first, as the table's rule says.
const QZPy::ErrorMapping kRows[] = {
    {&QZPy::Is<LibraryParseError>, &PyExc_OSError},
    {&QZPy::Is<LibraryError>, &PyExc_ValueError},
};
const QZPy::ErrorTable kTable{kRows, 2};

struct GuardCase {
  const char* name;
  std::function<void()> raise;
  const char* with_table;     // the Python error set under kTable
  const char* without_table;  // and under an empty table
};

const GuardCase kCases[] = {
    {"derived row", [] { throw LibraryParseError("bad line 3"); }, "OSError: bad line 3",
     "RuntimeError: bad line 3"},
    {"base row", [] { throw LibraryError("no such tag"); }, "ValueError: no such tag",
     "RuntimeError: no such tag"},
    // Whatever a table says, a failed allocation is the interpreter's own MemoryError.
    {"allocation", [] { throw std::bad_alloc(); }, "MemoryError: ", "MemoryError: "},
    {"other standard exception", [] { throw std::out_of_range("index 7"); },
     "RuntimeError: index 7", "RuntimeError: index 7"},
    {"not a standard exception", [] { throw 42; }, "RuntimeError: Unknown C++ exception",
     "RuntimeError: Unknown C++ exception"},
};

std::string ErrorOf(const QZPy::ErrorTable& table, const std::function<void()>& raise) {
  PyObject* result = QZPy::Guarded(table, [&]() -> PyObject* {
    raise();
    Py_RETURN_NONE;
  });
  EXPECT_EQ(result, nullptr);
  return TakeError();
}

TEST(PyGuard, MapsExceptionsByTheModuleTable) {
  for (const GuardCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ErrorOf(kTable, c.raise), c.with_table);
    EXPECT_EQ(ErrorOf(QZPy::ErrorTable{}, c.raise), c.without_table);
  }
}

TEST(PyGuard, ReturnsTheBodysResultWhenNothingIsThrown) {
  PyObject* result = QZPy::Guarded(kTable, [] { return PyLong_FromLong(5); });
  ASSERT_NE(result, nullptr) << TakeError();
  EXPECT_EQ(PyLong_AsLong(result), 5);
  Py_DECREF(result);
}

}  // namespace

}  // namespace qzpyguardtest
