// QZAtomBase operations; every function takes the molecule and the atom's index first.
#include <Python.h>

#include <cstdint>
#include <string>
#include <vector>

#include "chem/model/qzatombase.h"
#include "chem/model/qzbondbase.h"
#include "chem/model/qzelements.h"
#include "chem/model/qzmolbase.h"
#include "foundation/qziterhandle.h"
#include "python/qzchem/qzchemarguments.h"
#include "python/runtime/qzpymethods.h"

namespace QZPyChem {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;

// The short accessors here share one shape. Call<AtomTarget> gets the Python argument tuple, the
// exported name and a lambda that receives the atom by reference and returns a new Python object.
// Further template arguments, as in the setters, become further lambda parameters, in the order in
// which Python passes them after the molecule and the atom index. Each function is reachable from
// Python only through its entry in kAtomMethods.
PyObject* GetIdx(PyObject*, PyObject* args) {
  return Call<AtomTarget>(args, "QZAtomBase_GetIdx",
                          [](QZAtomBase& atom) { return QZPy::FromSize(atom.GetIdx()); });
}

PyObject* GetAtomicNum(PyObject*, PyObject* args) {
  return Call<AtomTarget>(args, "QZAtomBase_GetAtomicNum",
                          [](QZAtomBase& atom) { return QZPy::FromSize(atom.GetAtomicNum()); });
}

// The model's bool goes back to Python as it is. A false answer raises nothing here, so the
// calling script has to look at the result to notice it.
PyObject* SetAtomicNum(PyObject*, PyObject* args) {
  return Call<AtomTarget, unsigned>(args, "QZAtomBase_SetAtomicNum",
                                    [](QZAtomBase& atom, unsigned number) {
                                      return QZPy::FromBool(atom.SetAtomicNum(number));
                                    });
}

PyObject* GetName(PyObject*, PyObject* args) {
  return Call<AtomTarget>(args, "QZAtomBase_GetName", [](QZAtomBase& atom) {
    const char* name = atom.GetName();
    // A null name is answered as "", so Python always gets a string and cannot tell an atom
    // without a name from one whose name is empty.
    return QZPy::FromText(name != nullptr ? name : "");
  });
}

PyObject* SetName(PyObject*, PyObject* args) {
  return Call<AtomTarget, std::string>(
      args, "QZAtomBase_SetName", [](QZAtomBase& atom, const std::string& name) -> PyObject* {
        // The 3 is the argument's position counted from one: molecule, atom index, name. A
        // std::string can carry a NUL in the middle while GetName answers a C string, which ends
        // at the first NUL, so a name such as "CA", NUL, "B" would read back as "CA".
        if (!WithoutNulCharacter(name, "QZAtomBase_SetName", 3)) return nullptr;
        return QZPy::FromBool(atom.SetName(name));
      });
}

// Goes through FromInt, not the FromSize used for counts and indices, because a charge can be
// below zero: -1 has to arrive in Python as -1.
PyObject* GetFormalCharge(PyObject*, PyObject* args) {
  return Call<AtomTarget>(args, "QZAtomBase_GetFormalCharge",
                          [](QZAtomBase& atom) { return QZPy::FromInt(atom.GetFormalCharge()); });
}

// The value parameter is int where the atomic number, isotope, hydrogen count and map index use
// unsigned, so negative charges can be passed.
PyObject* SetFormalCharge(PyObject*, PyObject* args) {
  return Call<AtomTarget, int>(args, "QZAtomBase_SetFormalCharge", [](QZAtomBase& atom, int charge) {
    return QZPy::FromBool(atom.SetFormalCharge(charge));
  });
}

PyObject* GetPartialCharge(PyObject*, PyObject* args) {
  return Call<AtomTarget>(args, "QZAtomBase_GetPartialCharge", [](QZAtomBase& atom) {
    return QZPy::FromDouble(atom.GetPartialCharge());
  });
}

// Takes a double and sets a value separate from the integer formal charge; setting one here makes
// no call that touches the other.
PyObject* SetPartialCharge(PyObject*, PyObject* args) {
  return Call<AtomTarget, double>(args, "QZAtomBase_SetPartialCharge",
                                  [](QZAtomBase& atom, double charge) {
                                    return QZPy::FromBool(atom.SetPartialCharge(charge));
                                  });
}

PyObject* GetIsotope(PyObject*, PyObject* args) {
  return Call<AtomTarget>(args, "QZAtomBase_GetIsotope",
                          [](QZAtomBase& atom) { return QZPy::FromSize(atom.GetIsotope()); });
}

PyObject* SetIsotope(PyObject*, PyObject* args) {
  return Call<AtomTarget, unsigned>(args, "QZAtomBase_SetIsotope",
                                    [](QZAtomBase& atom, unsigned mass) {
                                      return QZPy::FromBool(atom.SetIsotope(mass));
                                    });
}

PyObject* GetImplicitHCount(PyObject*, PyObject* args) {
  return Call<AtomTarget>(args, "QZAtomBase_GetImplicitHCount", [](QZAtomBase& atom) {
    return QZPy::FromSize(atom.GetImplicitHCount());
  });
}

// Sets only the implicit count, the hydrogens that are not atoms of their own in the molecule.
// Explicit hydrogens are atoms with their own index and are not added or removed through this
// call.
PyObject* SetImplicitHCount(PyObject*, PyObject* args) {
  return Call<AtomTarget, unsigned>(args, "QZAtomBase_SetImplicitHCount",
                                    [](QZAtomBase& atom, unsigned count) {
                                      return QZPy::FromBool(atom.SetImplicitHCount(count));
                                    });
}

PyObject* GetMapIdx(PyObject*, PyObject* args) {
  return Call<AtomTarget>(args, "QZAtomBase_GetMapIdx",
                          [](QZAtomBase& atom) { return QZPy::FromSize(atom.GetMapIdx()); });
}

PyObject* SetMapIdx(PyObject*, PyObject* args) {
  return Call<AtomTarget, unsigned>(args, "QZAtomBase_SetMapIdx",
                                    [](QZAtomBase& atom, unsigned index) {
                                      return QZPy::FromBool(atom.SetMapIdx(index));
                                    });
}

// This and the other counts below are asked of the model on every call and nothing is kept in this
// layer, so a script that edits the molecule sees the new number the next time it asks.
PyObject* GetDegree(PyObject*, PyObject* args) {
  return Call<AtomTarget>(args, "QZAtomBase_GetDegree",
                          [](QZAtomBase& atom) { return QZPy::FromSize(atom.GetDegree()); });
}

PyObject* GetExplicitDegree(PyObject*, PyObject* args) {
  return Call<AtomTarget>(args, "QZAtomBase_GetExplicitDegree", [](QZAtomBase& atom) {
    return QZPy::FromSize(atom.GetExplicitDegree());
  });
}

PyObject* GetHvyDegree(PyObject*, PyObject* args) {
  return Call<AtomTarget>(args, "QZAtomBase_GetHvyDegree",
                          [](QZAtomBase& atom) { return QZPy::FromSize(atom.GetHvyDegree()); });
}

PyObject* GetValence(PyObject*, PyObject* args) {
  return Call<AtomTarget>(args, "QZAtomBase_GetValence",
                          [](QZAtomBase& atom) { return QZPy::FromSize(atom.GetValence()); });
}

PyObject* GetTotalHCount(PyObject*, PyObject* args) {
  return Call<AtomTarget>(args, "QZAtomBase_GetTotalHCount",
                          [](QZAtomBase& atom) { return QZPy::FromSize(atom.GetTotalHCount()); });
}

// The flag is read as the model holds it; nothing here starts a perception step before answering.
PyObject* IsAromatic(PyObject*, PyObject* args) {
  return Call<AtomTarget>(args, "QZAtomBase_IsAromatic",
                          [](QZAtomBase& atom) { return QZPy::FromBool(atom.IsAromatic()); });
}

PyObject* IsInRing(PyObject*, PyObject* args) {
  return Call<AtomTarget>(args, "QZAtomBase_IsInRing",
                          [](QZAtomBase& atom) { return QZPy::FromBool(atom.IsInRing()); });
}

PyObject* IsHydrogen(PyObject*, PyObject* args) {
  return Call<AtomTarget>(args, "QZAtomBase_IsHydrogen",
                          [](QZAtomBase& atom) { return QZPy::FromBool(atom.IsHydrogen()); });
}

// The neighbour atoms' indices, in bond-list order.
PyObject* GetAtoms(PyObject*, PyObject* args) {
  return Call<AtomTarget>(args, "QZAtomBase_GetAtoms", [](QZAtomBase& atom) {
    // Indices are collected rather than atom pointers, so the Python list stays a plain list of
    // numbers that refers to nothing inside the molecule. An atom without neighbours leaves the
    // vector empty and still goes through IndexList.
    std::vector<std::uint32_t> indices;
    // The handle tests false once the neighbours run out, which ends the loop; it must not be
    // dereferenced after that.
    for (QZSystem::QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
      indices.push_back(nbr->GetIdx());
    }
    return IndexList(indices);
  });
}

// The atom's bonds' indices, in bond-list order.
PyObject* GetBonds(PyObject*, PyObject* args) {
  return Call<AtomTarget>(args, "QZAtomBase_GetBonds", [](QZAtomBase& atom) {
    std::vector<std::uint32_t> indices;
    // Same walk as in GetAtoms, but these are bond indices, to be passed to the QZBondBase
    // functions. Atom and bond indices are separate numberings, so a 3 from here is not atom 3.
    for (QZSystem::QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
      indices.push_back(bond->GetIdx());
    }
    return IndexList(indices);
  });
}

// (molecule, atom, neighbour atom index): whether a live bond joins the two.
PyObject* IsConnected(PyObject*, PyObject* args) {
  return Call<AtomTarget, unsigned>(args, "QZAtomBase_IsConnected",
                                    [](QZAtomBase& atom, unsigned other) {
                                      // The second index is looked up in the first atom's own
                                      // molecule, so both ends are known to belong to the same
                                      // one.
                                      const QZAtomBase* nbr = FindAtom(*atom.GetParent(), other);
                                      // An index with no atom gives False rather than an
                                      // exception, unlike a bad neighbour index in
                                      // QZBondBase_GetNbrIdx. The null test has to come first so
                                      // that IsConnected is not handed a null pointer.
                                      return QZPy::FromBool(nbr != nullptr && atom.IsConnected(nbr));
                                    });
}

PyObject* GetCoords(PyObject*, PyObject* args) {
  return Call<AtomTarget>(args, "QZAtomBase_GetCoords", [](QZAtomBase& atom) -> PyObject* {
    double xyz[3] = {0.0, 0.0, 0.0};
    // The coordinates are asked of the parent molecule, with the atom as the key. When it answers
    // false the zeros in xyz are dropped and RuntimeError is raised, so (0, 0, 0) is not returned
    // in place of a missing position.
    if (!atom.GetParent()->GetCoords(&atom, xyz)) {
      PyErr_SetString(PyExc_RuntimeError, "QZAtomBase_GetCoords: the molecule has no coordinates");
      return nullptr;
    }
    return CoordinateTuple(xyz);
  });
}

// Unpacks its arguments by hand, since the third one is a coordinate triple that goes through
// CoordinateArgument and fills an array instead of becoming a single typed value.
PyObject* SetCoords(PyObject*, PyObject* args) {
  const char* function = "QZAtomBase_SetCoords";
  PyObject* items[3] = {nullptr, nullptr, nullptr};
  // Exactly three items are required, and this must succeed before anything reads them: items[0]
  // and items[1] are the molecule and the atom index, items[2] is the triple.
  if (!QZPy::UnpackArguments(args, function, 3, items)) return nullptr;
  return Guarded([&]() -> PyObject* {
    QZAtomBase* atom = AtomTarget::Find(items, function);
    double xyz[3];
    // The order matters: the triple is converted only once the atom is found, and xyz, which
    // starts uninitialised, is read only after CoordinateArgument has filled it. The 3 is the
    // argument position used for errors, not the number of coordinates.
    if (atom == nullptr || !CoordinateArgument(items[2], function, 3, xyz)) return nullptr;
    return QZPy::FromBool(atom->GetParent()->SetCoords(atom, xyz));
  });
}

// The symbol of an atomic number ("" for 0 and numbers beyond the table).
PyObject* GetElementSymbol(PyObject*, PyObject* args) {
  // The one function here that needs no molecule, so its number is argument 1 and neither
  // AtomTarget nor Call is involved.
  const char* function = "QZGetElementSymbol";
  PyObject* items[1] = {nullptr};
  unsigned number = 0;
  // Short-circuit order keeps items[0] from being converted when unpacking failed. In either
  // failure the nullptr returned tells Python that an exception is pending.
  if (!QZPy::UnpackArguments(args, function, 1, items) ||
      !ValueArgument(items[0], function, 1, &number)) {
    return nullptr;
  }
  return QZPy::FromText(QZChem::QZGetElementSymbol(number));
}

// Each entry gives the Python name, the function, the calling convention and no docstring.
// METH_VARARGS matches the signatures above, which expect the arguments as one tuple. The names
// are written a second time inside the functions for error messages, so a rename has to change
// both places or the messages will name a function Python does not have.
const QZPy::MethodRegistration kAtomMethods{
    {"QZAtomBase_GetIdx", &GetIdx, METH_VARARGS, nullptr},
    {"QZAtomBase_GetAtomicNum", &GetAtomicNum, METH_VARARGS, nullptr},
    {"QZAtomBase_SetAtomicNum", &SetAtomicNum, METH_VARARGS, nullptr},
    {"QZAtomBase_GetName", &GetName, METH_VARARGS, nullptr},
    {"QZAtomBase_SetName", &SetName, METH_VARARGS, nullptr},
    {"QZAtomBase_GetFormalCharge", &GetFormalCharge, METH_VARARGS, nullptr},
    {"QZAtomBase_SetFormalCharge", &SetFormalCharge, METH_VARARGS, nullptr},
    {"QZAtomBase_GetPartialCharge", &GetPartialCharge, METH_VARARGS, nullptr},
    {"QZAtomBase_SetPartialCharge", &SetPartialCharge, METH_VARARGS, nullptr},
    {"QZAtomBase_GetIsotope", &GetIsotope, METH_VARARGS, nullptr},
    {"QZAtomBase_SetIsotope", &SetIsotope, METH_VARARGS, nullptr},
    {"QZAtomBase_GetImplicitHCount", &GetImplicitHCount, METH_VARARGS, nullptr},
    {"QZAtomBase_SetImplicitHCount", &SetImplicitHCount, METH_VARARGS, nullptr},
    {"QZAtomBase_GetMapIdx", &GetMapIdx, METH_VARARGS, nullptr},
    {"QZAtomBase_SetMapIdx", &SetMapIdx, METH_VARARGS, nullptr},
    {"QZAtomBase_GetDegree", &GetDegree, METH_VARARGS, nullptr},
    {"QZAtomBase_GetExplicitDegree", &GetExplicitDegree, METH_VARARGS, nullptr},
    {"QZAtomBase_GetHvyDegree", &GetHvyDegree, METH_VARARGS, nullptr},
    {"QZAtomBase_GetValence", &GetValence, METH_VARARGS, nullptr},
    {"QZAtomBase_GetTotalHCount", &GetTotalHCount, METH_VARARGS, nullptr},
    {"QZAtomBase_IsAromatic", &IsAromatic, METH_VARARGS, nullptr},
    {"QZAtomBase_IsInRing", &IsInRing, METH_VARARGS, nullptr},
    {"QZAtomBase_IsHydrogen", &IsHydrogen, METH_VARARGS, nullptr},
    {"QZAtomBase_GetAtoms", &GetAtoms, METH_VARARGS, nullptr},
    {"QZAtomBase_GetBonds", &GetBonds, METH_VARARGS, nullptr},
    {"QZAtomBase_IsConnected", &IsConnected, METH_VARARGS, nullptr},
    {"QZAtomBase_GetCoords", &GetCoords, METH_VARARGS, nullptr},
    {"QZAtomBase_SetCoords", &SetCoords, METH_VARARGS, nullptr},
    {"QZGetElementSymbol", &GetElementSymbol, METH_VARARGS, nullptr},
};

}  // namespace

}  // namespace QZPyChem
