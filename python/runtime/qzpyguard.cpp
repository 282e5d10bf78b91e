/*
 * Turns the C++ exception in flight into a pending Python error: allocation failure first, then
 * the caller's table in row order, with RuntimeError for whatever remains.
 */
#include "python/runtime/qzpyguard.h"

#include <new>

namespace QZPy {

namespace {

void RaiseMapped(const ErrorTable& table, const std::exception& error) {
  for (std::size_t i = 0; i < table.size; ++i) {
    const ErrorMapping& row = table.rows[i];
    if (!row.matches(error)) continue;
    if (row.raise) {
      row.raise(error);
    } else {
      PyErr_SetString(*row.python_error, error.what());
    }
    return;
  }
  PyErr_SetString(PyExc_RuntimeError, error.what());
}

}  // namespace

void RaiseCurrentException(const ErrorTable& table) {
  try {
    // Rethrowing recovers the exception's type; with no exception being handled, this would call
    // std::terminate.
    throw;
  } catch (const std::bad_alloc&) {
    // std::bad_alloc's own text names no operation; the interpreter's error says what happened.
    PyErr_NoMemory();
  } catch (const std::exception& error) {
    RaiseMapped(table, error);
  } catch (...) {
    PyErr_SetString(PyExc_RuntimeError, "Unknown C++ exception");
  }
}

}  // namespace QZPy
