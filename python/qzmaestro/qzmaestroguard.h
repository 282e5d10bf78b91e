// The Maestro module's rows of the runtime's exception guard: MaestroParseError -> OSError (with
// errno and the file name when the system refused a file), MaestroConvertError -> ValueError, any other QZMaestroError or standard exception ->
// RuntimeError with its text; the raised errors are the interpreter's built-in classes, never the
// wrapped error classes.
#ifndef QZ_PYTHON_QZMAESTRO_QZMAESTROGUARD_H
#define QZ_PYTHON_QZMAESTRO_QZMAESTROGUARD_H

#include <Python.h>

#include <utility>

#include "python/runtime/qzpyguard.h"

namespace QZPyMaestro {

// Handlers the container functions put in front of the common ones.
enum class ContainerErrors {
  None,
  OutOfRangeAsIndex,          // std::out_of_range -> IndexError
  OutOfRangeAndInvalidValue,  // and std::invalid_argument -> ValueError
};

// The common rows with those of `extra` in front.
const QZPy::ErrorTable& MaestroErrorTable(ContainerErrors extra);

// Runs body (returning a new reference, or null with a Python error set) inside the guard.
template <class Body>
PyObject* Guarded(Body&& body, ContainerErrors extra = ContainerErrors::None) {
  return QZPy::Guarded(MaestroErrorTable(extra), std::forward<Body>(body));
}

}  // namespace QZPyMaestro

#endif
