// Conformers of multi-conformer molecules (QZMol): counted, listed by index, added from
// coordinates and read. A conformer is its molecule and its conformer index, found again on each
// call like atoms are.
#include <Python.h>

#include <cstdint>
#include <vector>

#include "chem/model/qzconfbase.h"
#include "chem/model/qzhasidx.h"
#include "chem/model/qzmcmolbase.h"
#include "foundation/qziterhandle.h"
#include "foundation/qztypeid.h"
#include "python/qzchem/qzchemarguments.h"
#include "python/runtime/qzpymethods.h"

namespace QZPyChem {

namespace {

using QZChem::QZConfBase;
using QZChem::QZMCMolBase;

// Turns the first argument into a multi-conformer molecule, or returns nullptr with a Python error
// pending. Both target structs and NewConf come through here, so every function in the table makes
// the same type check before it touches a conformer. MCMolTarget stops at the molecule, while
// ConfTarget goes on to look up a conformer in it.
QZMCMolBase* MCMolArgument(PyObject* const* items, const char* function) {
  QZChem::QZMolBase* mol = MolTarget::Find(items, function);
  // Returns without raising, because the failed lookup has already set the error and a second one
  // would hide it.
  if (mol == nullptr) return nullptr;
  // Must stay ahead of the static_cast below, which checks nothing at run time: an ordinary
  // single-conformer molecule would otherwise be used as a type it is not.
  if (!mol->IsDataType(QZSystem::QZTypeId<QZMCMolBase>)) {
    PyErr_Format(PyExc_TypeError, "in method '%s', argument 1: a multi-conformer molecule expected",
                 function);
    return nullptr;
  }
  return static_cast<QZMCMolBase*>(mol);
}

// The target for functions that take only the molecule. Object is the type the lambda receives by
// reference, and Find produces it from the leading Python arguments.
struct MCMolTarget {
  using Object = QZMCMolBase;
  // The number of leading Python arguments Find uses; here only the molecule.
  static constexpr Py_ssize_t kWidth = 1;
  static Object* Find(PyObject* const* items, const char* function) {
    return MCMolArgument(items, function);
  }
};

// The molecule and a conformer index.
struct ConfTarget {
  using Object = QZConfBase;
  // Two leading arguments, molecule and conformer index, so a value after them, like the atom
  // index of ConfGetCoords, is argument 3.
  static constexpr Py_ssize_t kWidth = 2;
  static Object* Find(PyObject* const* items, const char* function) {
    QZMCMolBase* mol = MCMolArgument(items, function);
    unsigned index = 0;
    if (mol == nullptr || !ValueArgument(items[1], function, 2, &index)) return nullptr;
    // The conformer is matched by its own index, not by its place in the list, so the numbers
    // answered by GetConfs, GetActiveIdx and NewConf are the ones to pass here.
    QZConfBase* conf = mol->GetConf(QZChem::QZHasIdx<QZConfBase>(index));
    // There is no return in this branch: it sets IndexError, and the return below then hands back
    // the null pointer that signals the failure.
    if (conf == nullptr) {
      PyErr_Format(PyExc_IndexError, "%s: the molecule has no conformer with index %u", function,
                   index);
    }
    return conf;
  }
};

PyObject* NumConfs(PyObject*, PyObject* args) {
  return Call<MCMolTarget>(args, "QZMCMolBase_NumConfs",
                           [](QZMCMolBase& mol) { return QZPy::FromSize(mol.NumConfs()); });
}

// Lists the conformers' own indices in iteration order. A script should loop over this list rather
// than over range(NumConfs), since nothing here promises that the indices run without gaps.
PyObject* GetConfs(PyObject*, PyObject* args) {
  return Call<MCMolTarget>(args, "QZMCMolBase_GetConfs", [](QZMCMolBase& mol) {
    std::vector<std::uint32_t> indices;
    for (QZSystem::QZIterHandle<QZConfBase> conf(mol.GetConfs()); conf; ++conf) {
      indices.push_back(conf->GetIdx());
    }
    return IndexList(indices);
  });
}

PyObject* GetActiveIdx(PyObject*, PyObject* args) {
  return Call<MCMolTarget>(args, "QZMCMolBase_GetActiveIdx", [](QZMCMolBase& mol) -> PyObject* {
    const QZConfBase* active = mol.GetActive();
    // A molecule without an active conformer gives None, which keeps that case distinct from index
    // 0.
    return active == nullptr ? QZPy::None() : QZPy::FromSize(active->GetIdx());
  });
}

// (molecule, one (x, y, z) per atom index up to GetMaxAtomIdx()): the new conformer's index.
PyObject* NewConf(PyObject*, PyObject* args) {
  const char* function = "QZMCMolBase_NewConf";
  PyObject* items[2] = {nullptr, nullptr};
  if (!QZPy::UnpackArguments(args, function, 2, items)) return nullptr;
  return Guarded([&]() -> PyObject* {
    QZMCMolBase* mol = MCMolArgument(items, function);
    if (mol == nullptr) return nullptr;
    // Something that is not a sequence counts as -1, and PySequence_Size also answers -1 when it
    // fails, so both cases end in the one mismatch branch below.
    const Py_ssize_t count = PySequence_Check(items[1]) ? PySequence_Size(items[1]) : -1;
    // The length must equal the index bound, not the number of atoms. If GetMaxAtomIdx() is 4,
    // four triples are needed even when fewer atoms exist, because a triple's place in the
    // sequence is the atom index it belongs to.
    if (count != static_cast<Py_ssize_t>(mol->GetMaxAtomIdx())) {
      // Drops an error PySequence_Size may have left, so the caller sees the TypeError that states
      // the expected length.
      PyErr_Clear();
      PyErr_Format(PyExc_TypeError,
                   "in method '%s', argument 2: a sequence of %u coordinate triples expected",
                   function, mol->GetMaxAtomIdx());
      return nullptr;
    }
    // Three doubles per index in one flat array: a count of 4 gives 12 values. The cast comes
    // before the multiplication, so the product is computed as a size_t.
    std::vector<double> coords(3 * static_cast<std::size_t>(count));
    for (Py_ssize_t i = 0; i < count; ++i) {
      // PySequence_GetItem gives a new reference that this loop must release. It can still fail
      // after the length check, for example when a Python sequence class raises from its item
      // access.
      PyObject* triple = PySequence_GetItem(items[1], i);
      if (triple == nullptr) return nullptr;
      // Triple i fills three values from position 3 * i, so the triple for index 2 lands in
      // coords[6] to coords[8].
      const bool ok = CoordinateArgument(triple, function, 2, &coords[3 * i]);
      // Released before ok is tested, so the failing path gives the reference back as well. The
      // numbers have already been copied into coords.
      Py_DECREF(triple);
      if (!ok) return nullptr;
    }
    // Reached only when every triple has been converted, so a bad triple anywhere in the sequence
    // leaves the molecule without a half-filled conformer.
    QZConfBase* conf = mol->NewConf(coords.data());
    if (conf == nullptr) {
      PyErr_SetString(PyExc_RuntimeError, "QZMCMolBase_NewConf: the molecule made no conformer");
      return nullptr;
    }
    return QZPy::FromSize(conf->GetIdx());
  });
}

PyObject* ConfGetIdx(PyObject*, PyObject* args) {
  return Call<ConfTarget>(args, "QZConfBase_GetIdx",
                          [](QZConfBase& conf) { return QZPy::FromSize(conf.GetIdx()); });
}

PyObject* ConfGetTitle(PyObject*, PyObject* args) {
  return Call<ConfTarget>(args, "QZConfBase_GetTitle",
                          [](QZConfBase& conf) { return QZPy::FromText(conf.GetTitle()); });
}

PyObject* ConfGetEnergy(PyObject*, PyObject* args) {
  return Call<ConfTarget>(args, "QZConfBase_GetEnergy",
                          [](QZConfBase& conf) { return QZPy::FromDouble(conf.GetEnergy()); });
}

// (molecule, conformer, atom index): the atom's coordinates in that conformer.
PyObject* ConfGetCoords(PyObject*, PyObject* args) {
  const char* function = "QZConfBase_GetCoords";
  return Call<ConfTarget, unsigned>(args, function, [&](QZConfBase& conf, unsigned index) -> PyObject* {
    // The atom is looked up in the molecule that owns the conformer; the same atom index is valid
    // for each of its conformers, and only the coordinates differ.
    const QZChem::QZAtomBase* atom = FindAtom(*conf.GetMCMol(), index);
    double xyz[3] = {0.0, 0.0, 0.0};
    if (atom == nullptr || !conf.GetCoords(atom, xyz)) {
      PyErr_Format(PyExc_IndexError, "%s: the molecule has no atom with index %u", function, index);
      return nullptr;
    }
    return CoordinateTuple(xyz);
  });
}

// The prefix tells which arguments come first: QZMCMolBase_ functions take the molecule,
// QZConfBase_ functions the molecule and a conformer index.
const QZPy::MethodRegistration kConformerMethods{
    {"QZMCMolBase_NumConfs", &NumConfs, METH_VARARGS, nullptr},
    {"QZMCMolBase_GetConfs", &GetConfs, METH_VARARGS, nullptr},
    {"QZMCMolBase_GetActiveIdx", &GetActiveIdx, METH_VARARGS, nullptr},
    {"QZMCMolBase_NewConf", &NewConf, METH_VARARGS, nullptr},
    {"QZConfBase_GetIdx", &ConfGetIdx, METH_VARARGS, nullptr},
    {"QZConfBase_GetTitle", &ConfGetTitle, METH_VARARGS, nullptr},
    {"QZConfBase_GetEnergy", &ConfGetEnergy, METH_VARARGS, nullptr},
    {"QZConfBase_GetCoords", &ConfGetCoords, METH_VARARGS, nullptr},
};

}  // namespace

}  // namespace QZPyChem
