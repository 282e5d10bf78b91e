// The module definition of _qzchem, the stand-in for the toolkit's own Python module. Tests can make
// it keep its type table to itself, so that other modules can only accept its objects through their
// instance test: the module function KeepTypeTablePrivate, called on the module object after it was
// made and before it is executed (importlib's create_module and exec_module steps).
#include <Python.h>

#include "foundation/qzerrorhandler.h"
#include "foundation/qzerrorhandlerimpl.h"
#include "python/qzchem/qzchemtypes.h"
#include "python/runtime/qzpymethods.h"
#include "python/runtime/qzpyruntime.h"

namespace QZPyChem {

namespace {

// Process-wide, as the type table is: once published it cannot be taken back.
bool keep_table_private = false;
bool table_placed = false;

PyObject* KeepTypeTablePrivate(PyObject* /*module*/, PyObject* /*unused*/) {
  if (table_placed && !keep_table_private) {
    PyErr_SetString(PyExc_RuntimeError,
                    "KeepTypeTablePrivate: the type table is already shared; call it before the "
                    "module is executed");
    return nullptr;
  }
  keep_table_private = true;
  Py_RETURN_NONE;
}

const QZPy::MethodRegistration kModuleMethods{
    {"KeepTypeTablePrivate", &KeepTypeTablePrivate, METH_NOARGS, nullptr},
};

int QzchemModuleExec(PyObject* /*module*/) {
  // A library must not end its host interpreter: errors are reported and the call returns.
  QZSystem::QZErrorHandler::GetImpl().SetErrorsFatal(false);
  if (!QZPy::InitRuntime()) return -1;
  if (keep_table_private) {
    QZPy::KeepTypeTablePrivate(ChemTypeTable());
  } else {
    QZPy::JoinTypeTable(ChemTypeTable());
  }
  table_placed = true;
  return 0;
}

PyModuleDef_Slot module_slots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(&QzchemModuleExec)},
    {0, nullptr},
};

PyModuleDef module_definition = {
    PyModuleDef_HEAD_INIT, "_qzchem", nullptr, 0, nullptr, module_slots, nullptr, nullptr, nullptr,
};

}  // namespace

}  // namespace QZPyChem

PyMODINIT_FUNC PyInit__qzchem() {
  QZPyChem::module_definition.m_methods = QZPy::ModuleMethods();
  return PyModuleDef_Init(&QZPyChem::module_definition);
}
