// The module definition of _qzchem, the stand-in for the toolkit's own Python module. With the
// environment variable QZCHEM_PRIVATE_TYPE_TABLE set to a non-empty value it keeps its type table
// to itself, so that other modules can only accept its objects through their instance test.
#include <Python.h>

#include <cstdlib>

#include "foundation/qzerrorhandler.h"
#include "foundation/qzerrorhandlerimpl.h"
#include "python/qzchem/qzchemtypes.h"
#include "python/runtime/qzpymethods.h"
#include "python/runtime/qzpyruntime.h"

namespace QZPyChem {

namespace {

bool PrivateTypeTableRequested() {
  const char* value = std::getenv("QZCHEM_PRIVATE_TYPE_TABLE");
  return value != nullptr && *value != '\0';
}

int QzchemModuleExec(PyObject* /*module*/) {
  // A library must not end its host interpreter: errors are reported and the call returns.
  QZSystem::QZErrorHandler::GetImpl().SetErrorsFatal(false);
  if (!QZPy::InitRuntime()) return -1;
  if (PrivateTypeTableRequested()) {
    QZPy::KeepTypeTablePrivate(ChemTypeTable());
  } else {
    QZPy::JoinTypeTable(ChemTypeTable());
  }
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
