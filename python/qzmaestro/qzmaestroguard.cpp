// The OSError of a MaestroParseError: with errno and the file name when the system refused a file,
// so that callers can test for FileNotFoundError and the like as for the interpreter's own open.
#include "python/qzmaestro/qzmaestroguard.h"

#include "python/runtime/qzpyarguments.h"  // for QZPy::FromText

namespace QZPyMaestro {

void SetParseError(const QZMaestro::MaestroParseError& error) {
  if (error.SystemError() == 0) {
    PyErr_SetString(PyExc_OSError, error.what());
    return;
  }
  PyObject* number = PyLong_FromLong(error.SystemError());
  PyObject* text = QZPy::FromText(error.what());
  PyObject* file = QZPy::FromText(error.FileName());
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

}  // namespace QZPyMaestro
