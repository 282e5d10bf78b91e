// The module definition of _qzmaestro: multi-phase initialisation with one execution step that
// joins the binding runtime and adds the constants. Importing it never imports quorvane.qzchem.
#include <Python.h>

#include "foundation/qzerrorhandler.h"
#include "foundation/qzerrorhandlerimpl.h"
#include "python/runtime/qzpymethods.h"
#include "python/qzmaestro/qzmaestrotypes.h"
#include "python/runtime/qzpyruntime.h"

namespace QZPyMaestro {

namespace {

struct Constant {
  const char* name;
  long value;
};

// Module attributes, added in this order.
constexpr Constant kConstants[] = {
    {"QZMAESTRO_VERSION_MAJOR", 0},
    {"QZMAESTRO_VERSION_MINOR", 9},
    {"QZMAESTRO_VERSION_PATCH", 0},
    {"TAG_NONE", 0},
    {"TAG_TYPE", 1},
    {"TAG_OWNER", 2},
    {"TAG_NAME", 4},
    {"TAG_ALL", 7},
    {"PERCEPTION_NONE", 0},
    {"PERCEPTION_CONNECTIVITY", 1},
    {"PERCEPTION_RINGS", 2},
    {"PERCEPTION_BOND_ORDERS", 4},
    {"PERCEPTION_IMPLICIT_HYDROGENS", 8},
    {"PERCEPTION_FORMAL_CHARGES", 16},
    {"PERCEPTION_ALL", 31},
    {"PERCEPTION_DEFAULT", 26},
    {"WRITE_CREATE", 0},
    {"WRITE_APPEND", 1},
};

// Returns 0; only an interpreter that cannot provide the runtime's objects (out of memory) makes
// the import fail.
int QzmaestroModuleExec(PyObject* module) {
  // A library must not end its host interpreter: errors are reported and the call returns.
  QZSystem::QZErrorHandler::GetImpl().SetErrorsFatal(false);
  if (!QZPy::InitRuntime()) return -1;
  PyObject* dictionary = PyModule_GetDict(module);
  QZPy::JoinTypeTable(MaestroTypeTable());
  for (const Constant& constant : kConstants) {
    PyObject* value = PyLong_FromLong(constant.value);
    if (value == nullptr || PyDict_SetItemString(dictionary, constant.name, value) < 0) {
      Py_XDECREF(value);
      return -1;
    }
    Py_DECREF(value);
  }
  return 0;
}

PyModuleDef_Slot module_slots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(&QzmaestroModuleExec)},
    {0, nullptr},
};

PyModuleDef module_definition = {
    PyModuleDef_HEAD_INIT,
    "_qzmaestro",
    nullptr,  // no documentation string
    0,        // all state is process-wide
    nullptr,  // methods: filled in by PyInit__qzmaestro
    module_slots,
    nullptr,
    nullptr,
    nullptr,
};

}  // namespace

}  // namespace QZPyMaestro

PyMODINIT_FUNC PyInit__qzmaestro() {
  QZPyMaestro::module_definition.m_methods = QZPy::ModuleMethods();
  return PyModuleDef_Init(&QZPyMaestro::module_definition);
}
