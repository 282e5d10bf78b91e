#include "python/runtime/qzpyguard.h"

#include <new>

namespace QZPy {

namespace {

PyObject* PythonErrorFor(const ErrorTable& table, const std::exception& error) {
  for (std::size_t i = 0; i < table.size; ++i) {
    if (table.rows[i].matches(error)) return *table.rows[i].python_error;
  }
  return PyExc_RuntimeError;
}

}  // namespace

void RaiseCurrentException(const ErrorTable& table) {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    // std::bad_alloc's own text names no operation; the interpreter's error says what happened.
    PyErr_NoMemory();
  } catch (const std::exception& error) {
    PyErr_SetString(PythonErrorFor(table, error), error.what());
  } catch (...) {
    PyErr_SetString(PyExc_RuntimeError, "Unknown C++ exception");
  }
}

}  // namespace QZPy
