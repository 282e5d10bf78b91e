// Concrete atom predicates (QZUnaryAtomPred): always true, heavy atoms, one element, water and
// residues matched by description. They are what the design-unit reader's predicate setters copy
// with CreateCopy.
#include <Python.h>

#include <string>
#include <vector>

#include "bio/qzresiduepredicates.h"
#include "chem/model/qzatombase.h"
#include "chem/perception/qzatomfunctors.h"
#include "foundation/qzfunctors.h"
#include "python/qzchem/qzchemarguments.h"
#include "python/runtime/qzpymethods.h"

namespace QZPyChem {

namespace {

using AtomPredicate = QZSystem::QZUnaryPredicate<QZChem::QZAtomBase>;
using IsTrueAtom = QZSystem::QZIsTrue<QZChem::QZAtomBase>;

// Serves the predicates whose constructor takes nothing. With an expected count of 0 there is no
// slot to fill, which is why the item array is null.
template <class Predicate>
PyObject* NewWithoutArguments(PyObject* args, Type type, const char* function) {
  if (!QZPy::UnpackArguments(args, function, 0, nullptr)) return nullptr;
  return Guarded([&] { return NewObject(new Predicate(), type); });
}

PyObject* NewIsTrueAtom(PyObject*, PyObject* args) {
  return NewWithoutArguments<IsTrueAtom>(args, Type::IsTrueAtom, "new_QZIsTrueAtom");
}

PyObject* NewIsHeavy(PyObject*, PyObject* args) {
  return NewWithoutArguments<QZChem::QZIsHeavy>(args, Type::IsHeavy, "new_QZIsHeavy");
}

// The element is fixed when the predicate is made; there is no entry here to change it later.
PyObject* NewHasAtomicNum(PyObject*, PyObject* args) {
  const char* function = "new_QZHasAtomicNum";
  PyObject* items[1] = {nullptr};
  unsigned number = 0;
  // The order matters: items[0] is filled by the unpacking, and the short-circuit keeps the
  // conversion from reading it when that failed.
  if (!QZPy::UnpackArguments(args, function, 1, items) ||
      !ValueArgument(items[0], function, 1, &number)) {
    return nullptr;
  }
  return Guarded([&] { return NewObject(new QZChem::QZHasAtomicNum(number), Type::HasAtomicNum); });
}

// (), (include hydrogens) or (include hydrogens, include ions).
PyObject* NewIsWater(PyObject*, PyObject* args) {
  const char* function = "new_QZIsWater";
  PyObject* items[2] = {nullptr, nullptr};
  const Py_ssize_t count = QZPy::UnpackOverloaded(args, function, 2, items);
  if (count < 0) return nullptr;
  // Options that are not given stay false. (True) yields {true, false}, so hydrogens are included
  // and ions are not; () leaves both out.
  bool options[2] = {false, false};
  for (Py_ssize_t i = 0; i < count; ++i) {
    // Arguments are numbered from 1 in messages, hence i + 1 for the slot i.
    if (!ValueArgument(items[i], function, static_cast<int>(i + 1), &options[i])) return nullptr;
  }
  return Guarded([&] {
    return NewObject(new QZBio::QZIsWater(options[0], options[1]), Type::IsWater);
  });
}

// A sequence of residue descriptions, regular expressions of "Name:Number:InsertCode:Chain" with
// optional ":Fragment" and ":AltLoc" fields. An invalid description is reported by the toolkit and
// leaves a predicate that accepts nothing.
PyObject* NewAtomMatchResidue(PyObject*, PyObject* args) {
  const char* function = "new_QZAtomMatchResidue";
  PyObject* items[1] = {nullptr};
  if (!QZPy::UnpackArguments(args, function, 1, items)) return nullptr;
  // A str is itself a sequence, so without this test "ALA" would be read as the three descriptions
  // "A", "L" and "A". None and numbers fail the sequence test.
  if (PyUnicode_Check(items[0]) || !PySequence_Check(items[0])) {
    PyErr_Format(PyExc_TypeError, "in method '%s', argument 1: a sequence of str expected",
                 function);
    return nullptr;
  }
  return Guarded([&]() -> PyObject* {
    // The size comes from the object's own code and may fail; -1 then means a Python error is
    // already set, and it must not reach the vector's unsigned size.
    const Py_ssize_t size = PySequence_Size(items[0]);
    if (size < 0) return nullptr;
    // The vector gets its full length first, so each conversion can write directly into its
    // element. The size is not read again: a sequence that shrinks meanwhile fails in
    // PySequence_GetItem.
    std::vector<std::string> descriptions(static_cast<std::size_t>(size));
    for (Py_ssize_t i = 0; i < size; ++i) {
      PyObject* item = PySequence_GetItem(items[0], i);
      if (item == nullptr) return nullptr;
      // None is refused before the conversion is tried, so in that case no Python error has been
      // set yet.
      const bool ok = item != Py_None && ValueArgument(item, function, 1, &descriptions[i]);
      // PySequence_GetItem returned a new reference. It is released before ok is tested, which
      // covers success and failure with one line; the text is already held in the vector.
      Py_DECREF(item);
      if (!ok) {
        // Without an error set, returning null would make Python raise a SystemError. The check
        // adds the null-reference error for None and keeps the one a failed conversion may have
        // left. The argument number is 1 for each item, as the whole sequence is argument 1.
        if (!PyErr_Occurred()) QZPy::RaiseNullReference(function, 1, "std::string const &");
        return nullptr;
      }
    }
    return NewObject(new QZBio::QZAtomMatchResidue(descriptions), Type::AtomMatchResidue);
  });
}

// Each delete function repeats the class and Type of its New function; the pairs must stay
// matched.
PyObject* DeleteIsTrueAtom(PyObject*, PyObject* arg) {
  return DeleteObject<IsTrueAtom>(arg, Type::IsTrueAtom, "delete_QZIsTrueAtom");
}
PyObject* DeleteIsHeavy(PyObject*, PyObject* arg) {
  return DeleteObject<QZChem::QZIsHeavy>(arg, Type::IsHeavy, "delete_QZIsHeavy");
}
PyObject* DeleteHasAtomicNum(PyObject*, PyObject* arg) {
  return DeleteObject<QZChem::QZHasAtomicNum>(arg, Type::HasAtomicNum, "delete_QZHasAtomicNum");
}
PyObject* DeleteIsWater(PyObject*, PyObject* arg) {
  return DeleteObject<QZBio::QZIsWater>(arg, Type::IsWater, "delete_QZIsWater");
}
PyObject* DeleteAtomMatchResidue(PyObject*, PyObject* arg) {
  return DeleteObject<QZBio::QZAtomMatchResidue>(arg, Type::AtomMatchResidue,
                                                 "delete_QZAtomMatchResidue");
}

// One function per class is needed because a METH_O function receives just the Python class and
// cannot tell which Type it belongs to.
PyObject* RegisterIsTrueAtom(PyObject*, PyObject* arg) { return RegisterClass(arg, Type::IsTrueAtom); }
PyObject* RegisterIsHeavy(PyObject*, PyObject* arg) { return RegisterClass(arg, Type::IsHeavy); }
PyObject* RegisterHasAtomicNum(PyObject*, PyObject* arg) {
  return RegisterClass(arg, Type::HasAtomicNum);
}
PyObject* RegisterIsWater(PyObject*, PyObject* arg) { return RegisterClass(arg, Type::IsWater); }
PyObject* RegisterAtomMatchResidue(PyObject*, PyObject* arg) {
  return RegisterClass(arg, Type::AtomMatchResidue);
}

// (predicate, molecule, atom index): whether the predicate accepts the atom.
PyObject* CallPredicate(PyObject*, PyObject* args) {
  const char* function = "QZUnaryAtomPred___call__";
  PyObject* items[3] = {nullptr, nullptr, nullptr};
  if (!QZPy::UnpackArguments(args, function, 3, items)) return nullptr;
  return Guarded([&]() -> PyObject* {
    auto* pred = static_cast<AtomPredicate*>(
        ObjectArgument(items[0], Type::UnaryAtomPred, function, 1));
    if (pred == nullptr) return nullptr;
    // AtomTarget takes two arguments, the molecule and the atom index. The predicate comes first,
    // so the array is passed from its second slot on.
    QZChem::QZAtomBase* atom = AtomTarget::Find(items + 1, function);
    return atom == nullptr ? nullptr : QZPy::FromBool((*pred)(*atom));
  });
}

// The call entry carries the base name QZUnaryAtomPred, while creation, deletion and registration
// are listed per concrete class.
const QZPy::MethodRegistration kPredicateMethods{
    {"new_QZIsTrueAtom", &NewIsTrueAtom, METH_VARARGS, nullptr},
    {"delete_QZIsTrueAtom", &DeleteIsTrueAtom, METH_O, nullptr},
    {"QZIsTrueAtom_swigregister", &RegisterIsTrueAtom, METH_O, nullptr},
    {"QZIsTrueAtom_swiginit", &InitInstance, METH_VARARGS, nullptr},
    {"new_QZIsHeavy", &NewIsHeavy, METH_VARARGS, nullptr},
    {"delete_QZIsHeavy", &DeleteIsHeavy, METH_O, nullptr},
    {"QZIsHeavy_swigregister", &RegisterIsHeavy, METH_O, nullptr},
    {"QZIsHeavy_swiginit", &InitInstance, METH_VARARGS, nullptr},
    {"new_QZHasAtomicNum", &NewHasAtomicNum, METH_VARARGS, nullptr},
    {"delete_QZHasAtomicNum", &DeleteHasAtomicNum, METH_O, nullptr},
    {"QZHasAtomicNum_swigregister", &RegisterHasAtomicNum, METH_O, nullptr},
    {"QZHasAtomicNum_swiginit", &InitInstance, METH_VARARGS, nullptr},
    {"new_QZIsWater", &NewIsWater, METH_VARARGS, nullptr},
    {"delete_QZIsWater", &DeleteIsWater, METH_O, nullptr},
    {"QZIsWater_swigregister", &RegisterIsWater, METH_O, nullptr},
    {"QZIsWater_swiginit", &InitInstance, METH_VARARGS, nullptr},
    {"new_QZAtomMatchResidue", &NewAtomMatchResidue, METH_VARARGS, nullptr},
    {"delete_QZAtomMatchResidue", &DeleteAtomMatchResidue, METH_O, nullptr},
    {"QZAtomMatchResidue_swigregister", &RegisterAtomMatchResidue, METH_O, nullptr},
    {"QZAtomMatchResidue_swiginit", &InitInstance, METH_VARARGS, nullptr},
    {"QZUnaryAtomPred___call__", &CallPredicate, METH_VARARGS, nullptr},
};

}  // namespace

}  // namespace QZPyChem
