// The exception guard around every call into the Maestro or the standard library: library errors
// become the interpreter's built-in errors (never the wrapped error classes), and nothing native
// escapes into the interpreter.
#ifndef QZ_PYTHON_QZMAESTRO_QZMAESTROGUARD_H
#define QZ_PYTHON_QZMAESTRO_QZMAESTROGUARD_H

#include <Python.h>

#include <exception>
#include <stdexcept>

#include "maestro/qzmaestroerrors.h"

namespace QZPyMaestro {

// Handlers the container functions put in front of the common ones.
enum class ContainerErrors {
  None,
  OutOfRangeAsIndex,          // std::out_of_range -> IndexError
  OutOfRangeAndInvalidValue,  // and std::invalid_argument -> ValueError
};

// OSError with the error's text; when the system refused a file, OSError(errno, text, file name),
// which the interpreter turns into the matching subclass (FileNotFoundError, IsADirectoryError, ...).
void SetParseError(const QZMaestro::MaestroParseError& error);

// Runs body (returning a new reference, or null with a Python error set) and maps what it throws:
// MaestroParseError -> OSError (see SetParseError), MaestroConvertError -> ValueError, any other QZMaestroError or
// standard exception -> RuntimeError with its text, anything else -> RuntimeError "Unknown C++
// exception". Temporaries of the caller live outside body, so they are released on every path.
template <class Body>
PyObject* Guarded(Body&& body, ContainerErrors extra = ContainerErrors::None) {
  try {
    try {
      return body();
    } catch (const std::out_of_range& error) {
      if (extra == ContainerErrors::None) throw;
      PyErr_SetString(PyExc_IndexError, error.what());
    } catch (const std::invalid_argument& error) {
      if (extra != ContainerErrors::OutOfRangeAndInvalidValue) throw;
      PyErr_SetString(PyExc_ValueError, error.what());
    }
  } catch (const QZMaestro::MaestroParseError& error) {
    SetParseError(error);
  } catch (const QZMaestro::MaestroConvertError& error) {
    PyErr_SetString(PyExc_ValueError, error.what());
  } catch (const std::exception& error) {
    PyErr_SetString(PyExc_RuntimeError, error.what());
  } catch (...) {
    PyErr_SetString(PyExc_RuntimeError, "Unknown C++ exception");
  }
  return nullptr;
}

}  // namespace QZPyMaestro

#endif
