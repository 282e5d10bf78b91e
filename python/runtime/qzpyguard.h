// The exception guard around every call from a module function into C++: a failed allocation
// becomes MemoryError, the library exceptions a module names in its error table become the
// interpreter's built-in errors it gives them, any other standard exception RuntimeError with its
// text, anything else RuntimeError "Unknown C++ exception". Nothing native escapes into the
// interpreter.
#ifndef QZ_PYTHON_RUNTIME_QZPYGUARD_H
#define QZ_PYTHON_RUNTIME_QZPYGUARD_H

#include <Python.h>

#include <cstddef>
#include <exception>

namespace QZPy {

// One row of a module's error table: exceptions of one class (`matches` is Is<Class>) become the
// Python error `*python_error` (for example &PyExc_OSError) with their what() text, or, when the
// row has `raise`, whatever error it sets (for errors that carry more than a text).
struct ErrorMapping {
  bool (*matches)(const std::exception& error);
  PyObject* const* python_error;
  void (*raise)(const std::exception& error) = nullptr;
};

template <class Exception>
bool Is(const std::exception& error) {
  return dynamic_cast<const Exception*>(&error) != nullptr;
}

// The rows are tried in order, so a derived class comes before its base; an empty table maps every
// standard exception to RuntimeError.
struct ErrorTable {
  const ErrorMapping* rows = nullptr;
  std::size_t size = 0;
};

// Sets the Python error for the exception being handled; call only inside a catch block.
void RaiseCurrentException(const ErrorTable& table);

// Runs body (a new reference, or null with a Python error set) and maps what it throws. Temporaries
// of the caller live outside body, so they are released on every path.
template <class Body>
PyObject* Guarded(const ErrorTable& table, Body&& body) {
  try {
    return body();
  } catch (...) {
    RaiseCurrentException(table);
  }
  return nullptr;
}

}  // namespace QZPy

#endif
