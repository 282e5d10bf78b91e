// QZDesignUnit: made empty (for the Maestro readers to fill) or from its four parts, and read
// back as its title and its components. Components are handed out as molecule copies, so nothing
// handed to Python points into the unit.
#include <Python.h>

#include <cstdint>

#include "bio/qzdesignunit.h"
#include "bio/qzdesignunitcomponent.h"
#include "chem/model/qzgraphmol.h"
#include "chem/model/qzmolbase.h"
#include "foundation/qziterhandle.h"
#include "python/qzchem/qzchemarguments.h"
#include "python/runtime/qzpymethods.h"

namespace QZPyChem {

namespace {

using QZBio::QZDesignUnit;
using QZChem::QZMolBase;

// The two accepted call forms, passed to the overload error. The second entry is two adjacent
// literals that the compiler joins, so a comma between them would turn it into two entries.
constexpr const char* kNewPrototypes[] = {
    "QZBio::QZDesignUnit::QZDesignUnit()",
    "QZBio::QZDesignUnit::QZDesignUnit(QZChem::QZMolBase const &,QZChem::QZMolBase const &,"
    "QZChem::QZMolBase const &,QZChem::QZMolBase const &,unsigned int)",
};

// () or (protein, ligand, solvent, cofactors, protein component id).
PyObject* NewDesignUnit(PyObject*, PyObject* args) {
  const char* function = "new_QZDesignUnit";
  PyObject* items[5] = {};
  // The number of arguments picks the constructor: 0 makes an empty unit, 5 builds one from parts,
  // and every other count goes to the overload error.
  const Py_ssize_t count = QZPy::UnpackOverloaded(args, function, 5, items);
  if (count == 0) return Guarded([] { return NewObject(new QZDesignUnit(), Type::DesignUnit); });
  if (count != 5) return QZPy::RaiseOverloadError(function, {kNewPrototypes[0], kNewPrototypes[1]});
  return Guarded([&]() -> PyObject* {
    const QZMolBase* parts[4] = {};
    for (int i = 0; i < 4; ++i) {
      // i + 1 turns the zero-based slot into the argument number used in errors, so the ligand at
      // i = 1 is argument 2. The cast relies on the Type value beside it, and the two must name
      // the same class.
      parts[i] = static_cast<QZMolBase*>(ObjectArgument(items[i], Type::MolBase, function, i + 1));
      if (parts[i] == nullptr) return nullptr;
    }
    unsigned protein_id = 0;
    if (!ValueArgument(items[4], function, 5, &protein_id)) return nullptr;
    // All four pointers are known to be non-null here, since the loop returns at the first one
    // that is, so dereferencing them is allowed.
    return NewObject(new QZDesignUnit(*parts[0], *parts[1], *parts[2], *parts[3], protein_id),
                     Type::DesignUnit);
  });
}

// Listed as METH_O, so arg is the object itself and not a tuple that needs unpacking.
PyObject* DeleteDesignUnit(PyObject*, PyObject* arg) {
  return DeleteObject<QZDesignUnit>(arg, Type::DesignUnit, "delete_QZDesignUnit");
}

PyObject* RegisterDesignUnit(PyObject*, PyObject* arg) { return RegisterClass(arg, Type::DesignUnit); }

// Shared by the readers below, where the unit is argument 1. A null result means a Python error is
// pending, so callers return nullptr without raising their own.
QZDesignUnit* DesignUnitArgument(PyObject* obj, const char* function) {
  return static_cast<QZDesignUnit*>(ObjectArgument(obj, Type::DesignUnit, function, 1));
}

PyObject* GetTitle(PyObject*, PyObject* args) {
  const char* function = "QZDesignUnit_GetTitle";
  PyObject* items[1] = {nullptr};
  if (!QZPy::UnpackArguments(args, function, 1, items)) return nullptr;
  return Guarded([&]() -> PyObject* {
    QZDesignUnit* unit = DesignUnitArgument(items[0], function);
    return unit == nullptr ? nullptr : QZPy::FromText(unit->GetTitle());
  });
}

// (unit, component mask): a list of (component name, molecule copy) in the unit's order.
PyObject* GetComponents(PyObject*, PyObject* args) {
  const char* function = "QZDesignUnit_GetComponents";
  PyObject* items[2] = {nullptr, nullptr};
  if (!QZPy::UnpackArguments(args, function, 2, items)) return nullptr;
  return Guarded([&]() -> PyObject* {
    QZDesignUnit* unit = DesignUnitArgument(items[0], function);
    unsigned mask = 0;
    if (unit == nullptr || !ValueArgument(items[1], function, 2, &mask)) return nullptr;
    // A mask that selects no component leaves this list empty, which is a normal result and not an
    // error.
    PyObject* list = PyList_New(0);
    if (list == nullptr) return nullptr;
    for (QZSystem::QZIterHandle<QZBio::QZDesignUnitComponent> component(unit->GetComponents(mask));
         component; ++component) {
      auto* copy = new QZChem::QZGraphMol(component->second);
      // The true makes the Python object the owner of the copy, so the molecule stays usable after
      // the unit is deleted.
      PyObject* mol = QZPy::NewPointerObject(copy, TypeOf(Type::GraphMol), true);
      // Without a wrapper nothing else owns the copy, so it is freed here; once wrapped, it must
      // be released only through mol.
      if (mol == nullptr) delete copy;
      // This step and the next run only if the one before succeeded, so a failure anywhere arrives
      // below as a null pair.
      PyObject* name = mol != nullptr ? QZPy::FromText(component->first) : nullptr;
      PyObject* pair = name != nullptr ? PyTuple_Pack(2, name, mol) : nullptr;
      // PyTuple_Pack takes its own references, so these two are dropped whether or not a pair was
      // made. If none was, dropping mol also frees the molecule copy.
      Py_XDECREF(name);
      Py_XDECREF(mol);
      // On failure the list goes too, and with it the pairs and molecule copies gathered so far;
      // Python gets the exception and no partial list.
      if (pair == nullptr || PyList_Append(list, pair) != 0) {
        Py_XDECREF(pair);
        Py_DECREF(list);
        return nullptr;
      }
      // The list now holds its own reference to the pair.
      Py_DECREF(pair);
    }
    return list;
  });
}

// The flags have to agree with how each function reads its second parameter: METH_O passes the
// single object directly, as delete and swigregister expect, while METH_VARARGS passes a tuple.
// Swapping them would still compile, but the function would treat a tuple as the object or the
// reverse.
const QZPy::MethodRegistration kDesignUnitMethods{
    {"new_QZDesignUnit", &NewDesignUnit, METH_VARARGS, nullptr},
    {"delete_QZDesignUnit", &DeleteDesignUnit, METH_O, nullptr},
    {"QZDesignUnit_swigregister", &RegisterDesignUnit, METH_O, nullptr},
    {"QZDesignUnit_swiginit", &InitInstance, METH_VARARGS, nullptr},
    {"QZDesignUnit_GetTitle", &GetTitle, METH_VARARGS, nullptr},
    {"QZDesignUnit_GetComponents", &GetComponents, METH_VARARGS, nullptr},
};

}  // namespace

}  // namespace QZPyChem
