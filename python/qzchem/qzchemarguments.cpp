/*
 * Converts the Python arguments of a call into molecules, atoms, bonds and plain values, and turns
 * index lists and coordinates back into Python objects. The Call template runs a target's Find
 * first and then one ValueArgument overload per remaining argument, stopping at the first failure.
 * Converters report failure as null or false with a Python error set, so callers only pass it on.
 * FindAtom and FindBond differ: they return a bare null, and ElementArgument raises the IndexError
 * for them. Nothing is kept between calls.
 */
#include "python/qzchem/qzchemarguments.h"

#include "chem/model/qzatombase.h"
#include "chem/model/qzbondbase.h"
#include "chem/model/qzhasidx.h"
#include "chem/model/qzmolbase.h"
#include "foundation/qziterhandle.h"

namespace QZPyChem {

namespace {

// Atoms and bonds live in vectors in iteration order; without deletions or reordering the element
// at position `index` has that index, which makes the common look-up one step. Otherwise the
// search walks the live elements.
template <class T, class GetAll, class GetMatching>
T* FindByIndex(std::uint32_t index, std::uint32_t live, std::uint32_t max_index, GetAll get_all,
               GetMatching get_matching) {
  // max_index is an exclusive bound: with 5, indices 0 to 4 go on and 5 is refused, as is every
  // index when it is 0.
  if (index >= max_index) return nullptr;
  // Equal counts mean no index is unused. With 5 live elements and a bound of 7 there are gaps, so
  // position 3 need not hold index 3 and the search below decides.
  if (live == max_index) {
    QZSystem::QZIterHandle<T> iter(get_all());
    if (iter.Get() != nullptr) {
      *iter.Get() += index;
      // Equal counts don't rule out a changed order, so the element's own index is checked; a
      // mismatch falls through to the search.
      if (iter && (*iter)->GetIdx() == index) return *iter;
    }
  }
  QZSystem::QZIterHandle<T> iter(get_matching(QZChem::QZHasIdx<T>(index)));
  return iter ? *iter : nullptr;
}

// The molecule argument and the index after it.
template <class T, class Finder>
T* ElementArgument(PyObject* const* items, const char* function, const char* kind, Finder find) {
  // ObjectArgument returns a void pointer already converted to the Type::MolBase descriptor, so
  // the cast must name exactly that class.
  auto* mol = static_cast<QZChem::QZMolBase*>(ObjectArgument(items[0], Type::MolBase, function, 1));
  if (mol == nullptr) return nullptr;
  unsigned index = 0;
  if (!ValueArgument(items[1], function, 2, &index)) return nullptr;
  T* element = find(*mol, index);
  if (element == nullptr) {
    PyErr_Format(PyExc_IndexError, "%s: the molecule has no %s with index %u", function, kind,
                 index);
  }
  return element;
}

}  // namespace

void* ObjectArgument(PyObject* obj, Type type, const char* function, int argn) {
  void* pointer = nullptr;
  if (!QZPy::ConvertPointer(obj, TypeOf(type), &pointer)) {
    QZPy::RaiseArgumentError(PyExc_TypeError, function, argn, TypeOf(type)->str);
    return nullptr;
  }
  // A conversion can succeed and still give null, hence the second check with its own message.
  if (pointer == nullptr) {
    QZPy::RaiseNullReference(function, argn, TypeOf(type)->str);
    return nullptr;
  }
  return pointer;
}

QZChem::QZAtomBase* FindAtom(const QZChem::QZMolBase& mol, std::uint32_t index) {
  return FindByIndex<QZChem::QZAtomBase>(
      index, mol.NumAtoms(), mol.GetMaxAtomIdx(), [&] { return mol.GetAtoms(); },
      [&](const auto& pred) { return mol.GetAtoms(pred); });
}

QZChem::QZBondBase* FindBond(const QZChem::QZMolBase& mol, std::uint32_t index) {
  return FindByIndex<QZChem::QZBondBase>(
      index, mol.NumBonds(), mol.GetMaxBondIdx(), [&] { return mol.GetBonds(); },
      [&](const auto& pred) { return mol.GetBonds(pred); });
}

bool ValueArgument(PyObject* obj, const char* function, int argn, int* value) {
  return QZPy::Accept(QZPy::ToInt(obj, value), function, argn, "int");
}

bool ValueArgument(PyObject* obj, const char* function, int argn, unsigned* value) {
  return QZPy::Accept(QZPy::ToUnsigned(obj, value), function, argn, "unsigned int");
}

bool ValueArgument(PyObject* obj, const char* function, int argn, double* value) {
  return QZPy::Accept(QZPy::ToDouble(obj, value), function, argn, "double");
}

bool ValueArgument(PyObject* obj, const char* function, int argn, bool* value) {
  return QZPy::Accept(QZPy::ToBool(obj, value), function, argn, "bool");
}

bool ValueArgument(PyObject* obj, const char* function, int argn, std::string* value) {
  return QZPy::Accept(QZPy::ToText(obj, value), function, argn, "std::string const &");
}

bool WithoutNulCharacter(const std::string& text, const char* function, int argn) {
  // The search covers the string's full length, so a three-character text with NUL in the middle
  // is found at position 1 and refused.
  if (text.find('\0') == std::string::npos) return true;
  PyErr_Format(PyExc_ValueError, "in method '%s', argument %d: embedded null character", function,
               argn);
  return false;
}

QZChem::QZMolBase* MolTarget::Find(PyObject* const* items, const char* function) {
  return static_cast<QZChem::QZMolBase*>(ObjectArgument(items[0], Type::MolBase, function, 1));
}

// Uses items[0] and items[1], matching kWidth of 2, so the first further value is items[2] and is
// reported as argument 3.
QZChem::QZAtomBase* AtomTarget::Find(PyObject* const* items, const char* function) {
  return ElementArgument<QZChem::QZAtomBase>(items, function, "atom", &FindAtom);
}

QZChem::QZBondBase* BondTarget::Find(PyObject* const* items, const char* function) {
  return ElementArgument<QZChem::QZBondBase>(items, function, "bond", &FindBond);
}

PyObject* IndexList(const std::vector<std::uint32_t>& indices) {
  PyObject* list = PyList_New(static_cast<Py_ssize_t>(indices.size()));
  if (list == nullptr) return nullptr;
  for (std::size_t i = 0; i < indices.size(); ++i) {
    PyObject* item = PyLong_FromUnsignedLong(indices[i]);
    if (item == nullptr) {
      // Releasing the list also releases the items already stored; slots not yet filled are null
      // and are skipped.
      Py_DECREF(list);
      return nullptr;
    }
    PyList_SetItem(list, static_cast<Py_ssize_t>(i), item);  // steals item
  }
  return list;
}

PyObject* CoordinateTuple(const double* xyz) {
  return Py_BuildValue("(ddd)", xyz[0], xyz[1], xyz[2]);
}

bool CoordinateArgument(PyObject* obj, const char* function, int argn, double* xyz) {
  const Py_ssize_t size = PySequence_Check(obj) ? PySequence_Size(obj) : -1;
  if (size != 3) {
    // PySequence_Size may have failed with its own error; clearing it leaves just the TypeError
    // below.
    PyErr_Clear();
    PyErr_Format(PyExc_TypeError, "in method '%s', argument %d: a sequence of three coordinates",
                 function, argn);
    return false;
  }
  for (Py_ssize_t i = 0; i < 3; ++i) {
    PyObject* item = PySequence_GetItem(obj, i);
    if (item == nullptr) return false;
    // Errors carry the position of the whole sequence, not of the coordinate. If a later item
    // fails, earlier ones are already written to xyz, so its contents count only on true.
    const bool ok = ValueArgument(item, function, argn, &xyz[i]);
    // PySequence_GetItem gives a new reference, released before the result is tested so that both
    // paths drop it.
    Py_DECREF(item);
    if (!ok) return false;
  }
  return true;
}

}  // namespace QZPyChem
