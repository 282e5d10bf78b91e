// The module definition of _qzmaestro: multi-phase initialisation with one execution step that
// joins the binding runtime and adds the constants. Importing it never imports quorvane.qzchem.
#include <Python.h>

#include "foundation/qzerrorhandler.h"
#include "foundation/qzerrorhandlerimpl.h"
#include "foundation/qzversion.h"
#include "maestro/qzmaestroenums.h"
#include "python/runtime/qzpymethods.h"
#include "python/qzmaestro/qzmaestrotypes.h"
#include "python/runtime/qzpyruntime.h"

namespace QZPyMaestro {

namespace {

struct Constant {
  const char* name;
  long value;
};

// A module constant named like the library's enumerator it stands for.
#define QZ_MAESTRO_CONSTANT(enumerator) {#enumerator, QZMaestro::enumerator}

// Module attributes, added in this order.
constexpr Constant kConstants[] = {
    {"QZMAESTRO_VERSION_MAJOR", QZSystem::QZVersionMajor},
    {"QZMAESTRO_VERSION_MINOR", QZSystem::QZVersionMinor},
    {"QZMAESTRO_VERSION_PATCH", QZSystem::QZVersionPatch},
    QZ_MAESTRO_CONSTANT(TAG_NONE),
    QZ_MAESTRO_CONSTANT(TAG_TYPE),
    QZ_MAESTRO_CONSTANT(TAG_OWNER),
    QZ_MAESTRO_CONSTANT(TAG_NAME),
    QZ_MAESTRO_CONSTANT(TAG_ALL),
    QZ_MAESTRO_CONSTANT(PERCEPTION_NONE),
    QZ_MAESTRO_CONSTANT(PERCEPTION_CONNECTIVITY),
    QZ_MAESTRO_CONSTANT(PERCEPTION_RINGS),
    QZ_MAESTRO_CONSTANT(PERCEPTION_BOND_ORDERS),
    QZ_MAESTRO_CONSTANT(PERCEPTION_IMPLICIT_HYDROGENS),
    QZ_MAESTRO_CONSTANT(PERCEPTION_FORMAL_CHARGES),
    QZ_MAESTRO_CONSTANT(PERCEPTION_ALL),
    QZ_MAESTRO_CONSTANT(PERCEPTION_DEFAULT),
    QZ_MAESTRO_CONSTANT(WRITE_CREATE),
    QZ_MAESTRO_CONSTANT(WRITE_APPEND),
};

#undef QZ_MAESTRO_CONSTANT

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
