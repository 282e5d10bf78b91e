#include "python/qzmaestro/qzmaestroguard.h"

#include <stdexcept>

#include "maestro/qzmaestroerrors.h"
#include "python/runtime/qzpyarguments.h"  // for QZPy::FromText

namespace QZPyMaestro {

namespace {

using QZPy::Is;

// OSError(errno, text, file name) when the system refused a file, which the interpreter turns into
// the matching subclass (FileNotFoundError, IsADirectoryError, ...), so that callers test for them
// as for the interpreter's own open; otherwise OSError with the text.
void RaiseParseError(const std::exception& caught) {
  const auto& error = static_cast<const QZMaestro::MaestroParseError&>(caught);
  if (error.SystemError() == 0) {
    PyErr_SetString(PyExc_OSError, error.what());
    return;
  }
  PyObject* number = PyLong_FromLong(error.SystemError());
  PyObject* text = QZPy::FromText(error.what());
  // A caller's stream has no name: OSError(errno, text) then, without a file name.
  PyObject* file = error.FileName().empty() ? Py_NewRef(Py_None) : QZPy::FromText(error.FileName());
  PyObject* raised = number && text && file
                         ? PyObject_CallFunctionObjArgs(PyExc_OSError, number, text, file, nullptr)
                         : nullptr;
  Py_XDECREF(number);
  Py_XDECREF(text);
  Py_XDECREF(file);
  // A failure on the way has set its own error (MemoryError), which then stands.
  if (raised == nullptr) return;
  PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(raised)), raised);
  Py_DECREF(raised);
}

// A container error row comes first: none of the library's own exceptions is one.
const QZPy::ErrorMapping kElementRows[] = {
    {&Is<std::invalid_argument>, &PyExc_ValueError},
    {&Is<std::out_of_range>, &PyExc_IndexError},
    {&Is<QZMaestro::MaestroParseError>, &PyExc_OSError, &RaiseParseError},
    {&Is<QZMaestro::MaestroConvertError>, &PyExc_ValueError},
};
constexpr std::size_t kRowCount = sizeof(kElementRows) / sizeof(kElementRows[0]);

// Each table is a tail of the element rows.
const QZPy::ErrorTable kTables[] = {
    {kElementRows + 2, kRowCount - 2},  // ContainerErrors::None
    {kElementRows + 1, kRowCount - 1},  // ContainerErrors::OutOfRangeAsIndex
    {kElementRows, kRowCount},          // ContainerErrors::OutOfRangeAndInvalidValue
};

}  // namespace

const QZPy::ErrorTable& MaestroErrorTable(ContainerErrors extra) {
  return kTables[static_cast<int>(extra)];
}

}  // namespace QZPyMaestro
