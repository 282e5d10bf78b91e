// QZBondBase operations; every function takes the molecule and the bond's index first. Bond ends
// are answered as atom indices (None for a bond without that end).
#include <Python.h>

#include "chem/model/qzatombase.h"
#include "chem/model/qzbondbase.h"
#include "chem/model/qzmolbase.h"
#include "python/qzchem/qzchemarguments.h"
#include "python/runtime/qzpymethods.h"

namespace QZPyChem {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;

// Turns a bond end into what Python sees: the atom's index, or None for a null pointer. GetBgnIdx,
// GetEndIdx and GetNbrIdx all answer through it, so a missing end looks the same from each of them
// and callers must test for None before using the result as an index. Index 0 is a real atom, so a
// plain truth test in Python would confuse the two.
PyObject* AtomIndexOrNone(const QZAtomBase* atom) {
  return atom == nullptr ? QZPy::None() : QZPy::FromSize(atom->GetIdx());
}

PyObject* GetIdx(PyObject*, PyObject* args) {
  return Call<BondTarget>(args, "QZBondBase_GetIdx",
                          [](QZBondBase& bond) { return QZPy::FromSize(bond.GetIdx()); });
}

PyObject* GetBgnIdx(PyObject*, PyObject* args) {
  return Call<BondTarget>(args, "QZBondBase_GetBgnIdx",
                          [](QZBondBase& bond) { return AtomIndexOrNone(bond.GetBgn()); });
}

PyObject* GetEndIdx(PyObject*, PyObject* args) {
  return Call<BondTarget>(args, "QZBondBase_GetEndIdx",
                          [](QZBondBase& bond) { return AtomIndexOrNone(bond.GetEnd()); });
}

// (molecule, bond, atom index of one end): the other end's index.
PyObject* GetNbrIdx(PyObject*, PyObject* args) {
  return Call<BondTarget, unsigned>(
      args, "QZBondBase_GetNbrIdx", [](QZBondBase& bond, unsigned index) -> PyObject* {
        // The index is resolved in the bond's own molecule, which makes the pointer comparison on
        // the next line meaningful.
        const QZAtomBase* atom = FindAtom(*bond.GetParent(), index);
        // An index with no atom and an atom that is not on this bond end in the same ValueError.
        // For a bond joining atoms 2 and 5, index 2 answers 5, index 5 answers 2 and index 7
        // raises.
        if (atom == nullptr || (atom != bond.GetBgn() && atom != bond.GetEnd())) {
          PyErr_Format(PyExc_ValueError, "QZBondBase_GetNbrIdx: atom %u is not an end of bond %u",
                       index, bond.GetIdx());
          return nullptr;
        }
        // By now the atom is known to be one of the two ends, so GetNbr is asked only about an
        // atom it can answer for; a bond lacking its other end gives None.
        return AtomIndexOrNone(bond.GetNbr(atom));
      });
}

PyObject* GetOrder(PyObject*, PyObject* args) {
  return Call<BondTarget>(args, "QZBondBase_GetOrder",
                          [](QZBondBase& bond) { return QZPy::FromSize(bond.GetOrder()); });
}

// The order is passed on unchecked by this layer; the model decides, and its false answer reaches
// Python as False without an exception.
PyObject* SetOrder(PyObject*, PyObject* args) {
  return Call<BondTarget, unsigned>(args, "QZBondBase_SetOrder", [](QZBondBase& bond, unsigned order) {
    return QZPy::FromBool(bond.SetOrder(order));
  });
}

// Reads a number kept apart from the bond order; there is no matching setter in the table below.
PyObject* GetIntType(PyObject*, PyObject* args) {
  return Call<BondTarget>(args, "QZBondBase_GetIntType",
                          [](QZBondBase& bond) { return QZPy::FromSize(bond.GetIntType()); });
}

PyObject* IsAromatic(PyObject*, PyObject* args) {
  return Call<BondTarget>(args, "QZBondBase_IsAromatic",
                          [](QZBondBase& bond) { return QZPy::FromBool(bond.IsAromatic()); });
}

PyObject* IsInRing(PyObject*, PyObject* args) {
  return Call<BondTarget>(args, "QZBondBase_IsInRing",
                          [](QZBondBase& bond) { return QZPy::FromBool(bond.IsInRing()); });
}

// The C++ names GetIdx, IsAromatic and IsInRing are also used for the atom functions. The unnamed
// namespace keeps them apart in C++, and the QZBondBase_ prefix does so in Python.
const QZPy::MethodRegistration kBondMethods{
    {"QZBondBase_GetIdx", &GetIdx, METH_VARARGS, nullptr},
    {"QZBondBase_GetBgnIdx", &GetBgnIdx, METH_VARARGS, nullptr},
    {"QZBondBase_GetEndIdx", &GetEndIdx, METH_VARARGS, nullptr},
    {"QZBondBase_GetNbrIdx", &GetNbrIdx, METH_VARARGS, nullptr},
    {"QZBondBase_GetOrder", &GetOrder, METH_VARARGS, nullptr},
    {"QZBondBase_SetOrder", &SetOrder, METH_VARARGS, nullptr},
    {"QZBondBase_GetIntType", &GetIntType, METH_VARARGS, nullptr},
    {"QZBondBase_IsAromatic", &IsAromatic, METH_VARARGS, nullptr},
    {"QZBondBase_IsInRing", &IsInRing, METH_VARARGS, nullptr},
};

}  // namespace

}  // namespace QZPyChem
