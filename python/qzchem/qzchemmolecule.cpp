// The molecule handles QZGraphMol and QZMol and the QZMolBase operations both offer.
#include <Python.h>

#include <cstdint>
#include <string>
#include <vector>

#include "chem/model/qzatombase.h"
#include "chem/model/qzbondbase.h"
#include "chem/model/qzgraphmol.h"
#include "chem/model/qzmol.h"
#include "chem/model/qzmolbase.h"
#include "foundation/qzfunctors.h"
#include "foundation/qziterhandle.h"
#include "python/qzchem/qzchemarguments.h"
#include "python/runtime/qzpymethods.h"

namespace QZPyChem {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZMolBase;

// new_QZGraphMol and new_QZMol: () for the default kind, (type code) or (molecule to copy).
template <class Handle>
PyObject* NewHandle(PyObject* args, Type type, const char* function,
                    std::initializer_list<const char*> prototypes) {
  // A slot stays null unless its argument was given, so the branches below test the count before
  // they read items[0].
  PyObject* items[1] = {nullptr};
  const Py_ssize_t count = QZPy::UnpackOverloaded(args, function, 1, items);
  // Any count other than 0 or 1, a failed unpack included, matches no branch and ends at the
  // overload error.
  if (count == 0) {
    return Guarded([&] { return NewObject(new Handle(), type); });
  }
  // The overload is chosen by the argument's type before anything is converted. Once an unsigned
  // number is seen, a failed conversion ends the call with its own error instead of trying the
  // copy overload.
  if (count == 1 && QZPy::IsUnsigned(items[0])) {
    unsigned code = 0;
    if (!ValueArgument(items[0], function, 1, &code)) return nullptr;
    return Guarded([&] { return NewObject(new Handle(code), type); });
  }
  // The test is against the base type, so either handle can be made from a copy of the other kind.
  // None is kept out explicitly and gets the overload error instead of being treated as a
  // molecule.
  if (count == 1 && items[0] != Py_None && QZPy::CheckPointer(items[0], TypeOf(Type::MolBase))) {
    PyObject* source_items[1] = {items[0]};
    return Guarded([&]() -> PyObject* {
      // The lookup runs inside Guarded together with the copy, and a null source means it failed,
      // so nothing is constructed.
      QZMolBase* source = MolTarget::Find(source_items, function);
      return source == nullptr ? nullptr : NewObject(new Handle(*source), type);
    });
  }
  return QZPy::RaiseOverloadError(function, prototypes);
}

// The three prototypes are the text of the overload error and mirror the branches of NewHandle. A
// new branch there needs a new line here and in NewMol.
PyObject* NewGraphMol(PyObject*, PyObject* args) {
  return NewHandle<QZChem::QZGraphMol>(args, Type::GraphMol, "new_QZGraphMol",
                                       {"QZChem::QZGraphMol::QZGraphMol()",
                                        "QZChem::QZGraphMol::QZGraphMol(unsigned int)",
                                        "QZChem::QZGraphMol::QZGraphMol(QZChem::QZMolBase const &)"});
}

// The template argument and the Type are passed separately and nothing here compares them, so they
// must name the same class.
PyObject* NewMol(PyObject*, PyObject* args) {
  return NewHandle<QZChem::QZMol>(args, Type::Mol, "new_QZMol",
                                  {"QZChem::QZMol::QZMol()", "QZChem::QZMol::QZMol(unsigned int)",
                                   "QZChem::QZMol::QZMol(QZChem::QZMolBase const &)"});
}

// Class and Type must be the pair that NewGraphMol used to create the object, since the delete
// goes through the class named here.
PyObject* DeleteGraphMol(PyObject*, PyObject* arg) {
  return DeleteObject<QZChem::QZGraphMol>(arg, Type::GraphMol, "delete_QZGraphMol");
}

PyObject* DeleteMol(PyObject*, PyObject* arg) {
  return DeleteObject<QZChem::QZMol>(arg, Type::Mol, "delete_QZMol");
}

// Registered as METH_O, so arg is the Python class itself and not an argument tuple.
PyObject* RegisterGraphMol(PyObject*, PyObject* arg) { return RegisterClass(arg, Type::GraphMol); }
PyObject* RegisterMol(PyObject*, PyObject* arg) { return RegisterClass(arg, Type::Mol); }

// The pattern for the plain getters: Call finds the molecule from the argument tuple and hands it
// to the lambda by reference, and the lambda's result goes back to Python.
PyObject* NumAtoms(PyObject*, PyObject* args) {
  return Call<MolTarget>(args, "QZMolBase_NumAtoms",
                         [](QZMolBase& mol) { return QZPy::FromSize(mol.NumAtoms()); });
}

PyObject* NumBonds(PyObject*, PyObject* args) {
  return Call<MolTarget>(args, "QZMolBase_NumBonds",
                         [](QZMolBase& mol) { return QZPy::FromSize(mol.NumBonds()); });
}

PyObject* GetMaxAtomIdx(PyObject*, PyObject* args) {
  return Call<MolTarget>(args, "QZMolBase_GetMaxAtomIdx",
                         [](QZMolBase& mol) { return QZPy::FromSize(mol.GetMaxAtomIdx()); });
}

PyObject* GetMaxBondIdx(PyObject*, PyObject* args) {
  return Call<MolTarget>(args, "QZMolBase_GetMaxBondIdx",
                         [](QZMolBase& mol) { return QZPy::FromSize(mol.GetMaxBondIdx()); });
}

PyObject* GetTitle(PyObject*, PyObject* args) {
  return Call<MolTarget>(args, "QZMolBase_GetTitle",
                         [](QZMolBase& mol) { return QZPy::FromText(mol.GetTitle()); });
}

// The types listed after MolTarget are converted in order and become the lambda's further
// parameters. The molecule is argument 1, so the title is reported as argument 2.
PyObject* SetTitle(PyObject*, PyObject* args) {
  return Call<MolTarget, std::string>(
      args, "QZMolBase_SetTitle", [](QZMolBase& mol, const std::string& title) -> PyObject* {
        // The return type of the lambda is spelled out because this nullptr and the PyObject*
        // below would otherwise deduce two different types.
        if (!WithoutNulCharacter(title, "QZMolBase_SetTitle", 2)) return nullptr;
        return QZPy::FromBool(mol.SetTitle(title));
      });
}

PyObject* GetDimension(PyObject*, PyObject* args) {
  return Call<MolTarget>(args, "QZMolBase_GetDimension",
                         [](QZMolBase& mol) { return QZPy::FromSize(mol.GetDimension()); });
}

// The molecule's own answer is returned as a bool, so a script can see whether the dimension was
// taken.
PyObject* SetDimension(PyObject*, PyObject* args) {
  return Call<MolTarget, unsigned>(args, "QZMolBase_SetDimension", [](QZMolBase& mol, unsigned d) {
    return QZPy::FromBool(mol.SetDimension(d));
  });
}

PyObject* GetEnergy(PyObject*, PyObject* args) {
  return Call<MolTarget>(args, "QZMolBase_GetEnergy",
                         [](QZMolBase& mol) { return QZPy::FromDouble(mol.GetEnergy()); });
}

PyObject* SetEnergy(PyObject*, PyObject* args) {
  return Call<MolTarget, double>(args, "QZMolBase_SetEnergy", [](QZMolBase& mol, double energy) {
    return QZPy::FromBool(mol.SetEnergy(energy));
  });
}

PyObject* Clear(PyObject*, PyObject* args) {
  return Call<MolTarget>(args, "QZMolBase_Clear", [](QZMolBase& mol) {
    // Clear empties the molecule behind the existing handle; the Python object stays usable and
    // can be filled again.
    mol.Clear();
    return QZPy::None();
  });
}

// Returns the new atom's index.
PyObject* NewAtom(PyObject*, PyObject* args) {
  // Atoms cross to Python as indices, not as pointers. Later calls such as NewBond turn the index
  // back into an atom with FindAtom, so a script never holds an atom pointer.
  return Call<MolTarget, unsigned>(
      args, "QZMolBase_NewAtom", [](QZMolBase& mol, unsigned atomic_number) -> PyObject* {
        QZAtomBase* atom = mol.NewAtom(atomic_number);
        // The index is read from the new atom, so a null atom has to become a Python error before
        // GetIdx is called on it.
        if (atom == nullptr) {
          PyErr_SetString(PyExc_RuntimeError, "QZMolBase_NewAtom: the molecule made no atom");
          return nullptr;
        }
        return QZPy::FromSize(atom->GetIdx());
      });
}

// (molecule, begin atom index, end atom index, order); returns the new bond's index.
PyObject* NewBond(PyObject*, PyObject* args) {
  return Call<MolTarget, unsigned, unsigned, unsigned>(
      args, "QZMolBase_NewBond",
      [](QZMolBase& mol, unsigned begin, unsigned end, unsigned order) -> PyObject* {
        // Both ends are looked up before either is tested. In a molecule whose one atom has index
        // 0, the ends (7, 9) report 7, while (0, 9) report 9.
        QZAtomBase* first = FindAtom(mol, begin);
        QZAtomBase* second = FindAtom(mol, end);
        if (first == nullptr || second == nullptr) {
          PyErr_Format(PyExc_IndexError, "QZMolBase_NewBond: the molecule has no atom with index %u",
                       first == nullptr ? begin : end);
          return nullptr;
        }
        // A bond from an atom to itself makes the atom its own neighbour, which no perception
        // step expects.
        if (first == second) {
          // The atoms are compared after the lookup, so the ends (3, 3) give an IndexError when
          // atom 3 is missing and this ValueError when it exists.
          PyErr_SetString(PyExc_ValueError, "QZMolBase_NewBond: a bond joins two different atoms");
          return nullptr;
        }
        // The atoms are passed in the caller's order, begin atom first.
        QZBondBase* bond = mol.NewBond(first, second, order);
        if (bond == nullptr) {
          PyErr_SetString(PyExc_RuntimeError, "QZMolBase_NewBond: the molecule made no bond");
          return nullptr;
        }
        return QZPy::FromSize(bond->GetIdx());
      });
}

// The bond joining two atoms given by index, or None.
PyObject* GetBond(PyObject*, PyObject* args) {
  return Call<MolTarget, unsigned, unsigned>(
      args, "QZMolBase_GetBond", [](QZMolBase& mol, unsigned begin, unsigned end) -> PyObject* {
        // Unlike NewBond, an index without an atom is no error here: it leads to the same None as
        // two atoms that are not joined.
        QZAtomBase* first = FindAtom(mol, begin);
        QZAtomBase* second = FindAtom(mol, end);
        QZBondBase* bond = first && second ? mol.GetBond(first, second) : nullptr;
        // None marks the missing bond because 0 can be read as an index. Scripts should test for
        // None, not for truth, as an index of 0 counts as false in Python.
        return bond == nullptr ? QZPy::None() : QZPy::FromSize(bond->GetIdx());
      });
}

// Works for atoms and bonds alike, since all it needs of an element is GetIdx. The callers pass
// the raw iterator straight from the molecule and keep no pointer to it; from there on the handle
// manages it.
template <class T>
std::vector<std::uint32_t> Indices(QZSystem::QZIterBase<T>* elements) {
  std::vector<std::uint32_t> indices;
  // The iteration is finished before IndexList builds any Python object, so the iterator is no
  // longer in use when the list is made.
  for (QZSystem::QZIterHandle<T> element(elements); element; ++element) {
    indices.push_back(element->GetIdx());
  }
  return indices;
}

// The indices of the live atoms in molecule order; (molecule, predicate): only those it accepts.
PyObject* GetAtoms(PyObject*, PyObject* args) {
  const char* function = "QZMolBase_GetAtoms";
  PyObject* items[2] = {nullptr, nullptr};
  const Py_ssize_t count = QZPy::UnpackOverloaded(args, function, 2, items);
  // Covers both a call without arguments and a failed unpack. The molecule is required; the
  // predicate is optional.
  if (count < 1) {
    return QZPy::RaiseOverloadError(function, {"QZChem::QZMolBase::GetAtoms() const",
                                               "QZChem::QZMolBase::GetAtoms(QZChem::QZUnaryAtomPred "
                                               "const &) const"});
  }
  return Guarded([&]() -> PyObject* {
    QZMolBase* mol = MolTarget::Find(items, function);
    if (mol == nullptr) return nullptr;
    // With one argument items[1] is still null, so this return must come before the predicate is
    // read.
    if (count == 1) return IndexList(Indices(mol->GetAtoms()));
    // The object is requested as the base predicate type, and the cast must name that same base
    // class. Casting to a concrete predicate would misread the pointer for the other kinds.
    auto* pred = static_cast<QZSystem::QZUnaryPredicate<QZAtomBase>*>(
        ObjectArgument(items[1], Type::UnaryAtomPred, function, 2));
    return pred == nullptr ? nullptr : IndexList(Indices(mol->GetAtoms(*pred)));
  });
}

PyObject* GetBonds(PyObject*, PyObject* args) {
  return Call<MolTarget>(args, "QZMolBase_GetBonds",
                         [](QZMolBase& mol) { return IndexList(Indices(mol.GetBonds())); });
}

// Replaces the molecule's content by a copy of another molecule.
PyObject* CopyFrom(PyObject*, PyObject* args) {
  const char* function = "QZMolBase_CopyFrom";
  PyObject* items[2] = {nullptr, nullptr};
  if (!QZPy::UnpackArguments(args, function, 2, items)) return nullptr;
  return Guarded([&]() -> PyObject* {
    QZMolBase* mol = MolTarget::Find(items, function);
    if (mol == nullptr) return nullptr;
    auto* source = static_cast<QZMolBase*>(ObjectArgument(items[1], Type::MolBase, function, 2));
    return source == nullptr ? nullptr : QZPy::FromBool(mol->CopyFrom(*source));
  });
}

// The flag must fit the function: METH_O passes the bare object and METH_VARARGS a tuple, so a
// wrong flag would give DeleteGraphMol a tuple in place of the molecule. The swiginit entries
// share InitInstance, while register and delete need a function per class.
const QZPy::MethodRegistration kMoleculeMethods{
    {"new_QZGraphMol", &NewGraphMol, METH_VARARGS, nullptr},
    {"delete_QZGraphMol", &DeleteGraphMol, METH_O, nullptr},
    {"QZGraphMol_swigregister", &RegisterGraphMol, METH_O, nullptr},
    {"QZGraphMol_swiginit", &InitInstance, METH_VARARGS, nullptr},
    {"new_QZMol", &NewMol, METH_VARARGS, nullptr},
    {"delete_QZMol", &DeleteMol, METH_O, nullptr},
    {"QZMol_swigregister", &RegisterMol, METH_O, nullptr},
    {"QZMol_swiginit", &InitInstance, METH_VARARGS, nullptr},
    {"QZMolBase_NumAtoms", &NumAtoms, METH_VARARGS, nullptr},
    {"QZMolBase_NumBonds", &NumBonds, METH_VARARGS, nullptr},
    {"QZMolBase_GetMaxAtomIdx", &GetMaxAtomIdx, METH_VARARGS, nullptr},
    {"QZMolBase_GetMaxBondIdx", &GetMaxBondIdx, METH_VARARGS, nullptr},
    {"QZMolBase_GetTitle", &GetTitle, METH_VARARGS, nullptr},
    {"QZMolBase_SetTitle", &SetTitle, METH_VARARGS, nullptr},
    {"QZMolBase_GetDimension", &GetDimension, METH_VARARGS, nullptr},
    {"QZMolBase_SetDimension", &SetDimension, METH_VARARGS, nullptr},
    {"QZMolBase_GetEnergy", &GetEnergy, METH_VARARGS, nullptr},
    {"QZMolBase_SetEnergy", &SetEnergy, METH_VARARGS, nullptr},
    {"QZMolBase_Clear", &Clear, METH_VARARGS, nullptr},
    {"QZMolBase_NewAtom", &NewAtom, METH_VARARGS, nullptr},
    {"QZMolBase_NewBond", &NewBond, METH_VARARGS, nullptr},
    {"QZMolBase_GetBond", &GetBond, METH_VARARGS, nullptr},
    {"QZMolBase_GetAtoms", &GetAtoms, METH_VARARGS, nullptr},
    {"QZMolBase_GetBonds", &GetBonds, METH_VARARGS, nullptr},
    {"QZMolBase_CopyFrom", &CopyFrom, METH_VARARGS, nullptr},
};

}  // namespace

}  // namespace QZPyChem
