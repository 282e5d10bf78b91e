// Residue records of atoms, exchanged with Python as dicts keyed by the record's field names
// (qzchem.py turns them into QZResidue values).
#include <Python.h>

#include <cstdint>
#include <string>

#include "chem/model/qzatombase.h"
#include "chem/perception/residue/qzresidue.h"
#include "python/qzchem/qzchemarguments.h"
#include "python/runtime/qzpymethods.h"

namespace QZPyChem {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZResidue;

// The overload is picked by the record member's type. The bool and char versions are needed beside
// the integer one: without them both would be promoted and reach Python as numbers.
PyObject* FieldValue(const QZSystem::QZShortText& value) { return QZPy::FromText(value); }
PyObject* FieldValue(float value) { return QZPy::FromDouble(value); }
PyObject* FieldValue(std::int32_t value) { return QZPy::FromInt(value); }
PyObject* FieldValue(bool value) { return QZPy::FromBool(value); }
PyObject* FieldValue(char value) { return QZPy::FromText(std::string(1, value)); }

// The SetFieldValue overloads report argument 3, the position of the dict in QZSetAtomResidue. The
// text is converted into a local first, so a failure leaves the field as it was.
bool SetFieldValue(PyObject* obj, const char* function, QZSystem::QZShortText* field) {
  std::string text;
  if (!ValueArgument(obj, function, 3, &text)) return false;
  *field = text;
  return true;
}
bool SetFieldValue(PyObject* obj, const char* function, float* field) {
  double value = 0.0;
  if (!ValueArgument(obj, function, 3, &value)) return false;
  *field = static_cast<float>(value);
  return true;
}
bool SetFieldValue(PyObject* obj, const char* function, std::int32_t* field) {
  return ValueArgument(obj, function, 3, field);
}
bool SetFieldValue(PyObject* obj, const char* function, bool* field) {
  return ValueArgument(obj, function, 3, field);
}
// Characters take their own route: ToChar converts, and Accept turns its outcome into the bool
// result, naming the expected type as char.
bool SetFieldValue(PyObject* obj, const char* function, char* field) {
  return QZPy::Accept(QZPy::ToChar(obj, field), function, 3, "char");
}

// One row of the field table: the dict key and the two functions that read and write the member.
// The row itself holds no record, so one table serves them all.
struct Field {
  const char* name;
  PyObject* (*get)(const QZResidue& residue);
  bool (*set)(QZResidue& residue, PyObject* value, const char* function);
};

// The member pointer is a template argument, so each field gets a plain function of its own whose
// address fits Field::get.
template <auto Member>
PyObject* GetField(const QZResidue& residue) {
  return FieldValue(residue.*Member);
}

// The address has the member's exact pointer type, and that type selects the SetFieldValue
// overload.
template <auto Member>
bool SetField(QZResidue& residue, PyObject* value, const char* function) {
  return SetFieldValue(value, function, &(residue.*Member));
}

template <auto Member>
constexpr Field MakeField(const char* name) {
  return Field{name, &GetField<Member>, &SetField<Member>};
}

// Reading and writing both walk this table, so a new member needs one row here, plus a FieldValue
// and SetFieldValue overload if its type is new. Names must be unique, because ReadResidue counts
// the rows it finds in the dict.
constexpr Field kFields[] = {
    MakeField<&QZResidue::Name>("Name"),
    MakeField<&QZResidue::Occupancy>("Occupancy"),
    MakeField<&QZResidue::BFactor>("BFactor"),
    MakeField<&QZResidue::ResidueNumber>("ResidueNumber"),
    MakeField<&QZResidue::SerialNumber>("SerialNumber"),
    MakeField<&QZResidue::ModelNumber>("ModelNumber"),
    MakeField<&QZResidue::FragmentNumber>("FragmentNumber"),
    MakeField<&QZResidue::SecondaryStructure>("SecondaryStructure"),
    MakeField<&QZResidue::AlternateLocation>("AlternateLocation"),
    MakeField<&QZResidue::InsertCode>("InsertCode"),
    MakeField<&QZResidue::HetAtom>("HetAtom"),
    MakeField<&QZResidue::SequenceId>("SequenceId"),
    MakeField<&QZResidue::SubChainId>("SubChainId"),
    MakeField<&QZResidue::ChainId>("ChainId"),
    MakeField<&QZResidue::EntityId>("EntityId"),
};

PyObject* ResidueDict(const QZResidue& residue) {
  PyObject* dict = PyDict_New();
  if (dict == nullptr) return nullptr;
  for (const Field& field : kFields) {
    PyObject* value = field.get(residue);
    // PyDict_SetItemString takes its own reference, so value is released on the failing path and
    // after success alike.
    if (value == nullptr || PyDict_SetItemString(dict, field.name, value) != 0) {
      Py_XDECREF(value);
      Py_DECREF(dict);
      return nullptr;
    }
    Py_DECREF(value);
  }
  return dict;
}

// The record's fields from a dict; fields it lacks keep their value, unknown keys are refused.
bool ReadResidue(PyObject* dict, const char* function, QZResidue* residue) {
  if (!PyDict_Check(dict)) {
    PyErr_Format(PyExc_TypeError, "in method '%s', argument 3: a dict of residue fields expected",
                 function);
    return false;
  }
  Py_ssize_t known = 0;
  for (const Field& field : kFields) {
    PyObject* value = PyDict_GetItemString(dict, field.name);  // borrowed
    if (value == nullptr) continue;
    ++known;
    if (!field.set(*residue, value, function)) return false;
  }
  // Each known key was counted once, so a larger dict holds a foreign key. With "Name" and a
  // misspelt "Nmae", known is 1 and the size 2, and the call is refused. By then the known fields
  // are already written to the record, so callers should pass a copy.
  if (known != PyDict_Size(dict)) {
    PyErr_Format(PyExc_TypeError, "in method '%s', argument 3: unknown residue field", function);
    return false;
  }
  return true;
}

PyObject* ResidueDefaults(PyObject*, PyObject*) {
  // The empty braces make a record with its default values, and the dict lists them all.
  return Guarded([] { return ResidueDict({}); });
}

PyObject* GetAtomResidue(PyObject*, PyObject* args) {
  return Call<AtomTarget>(args, "QZGetAtomResidue", [](QZAtomBase& atom) {
    return ResidueDict(QZChem::QZGetAtomResidue(atom));
  });
}

PyObject* SetAtomResidue(PyObject*, PyObject* args) {
  const char* function = "QZSetAtomResidue";
  PyObject* items[3] = {nullptr, nullptr, nullptr};
  if (!QZPy::UnpackArguments(args, function, 3, items)) return nullptr;
  return Guarded([&]() -> PyObject* {
    QZAtomBase* atom = AtomTarget::Find(items, function);
    if (atom == nullptr) return nullptr;
    // Starting from the atom's present record is what lets a dict with just "ResidueNumber" change
    // that one field. It is a local copy, so a refused dict leaves the atom untouched.
    QZResidue residue = QZChem::QZGetAtomResidue(*atom);
    if (!ReadResidue(items[2], function, &residue)) return nullptr;
    return QZPy::FromBool(QZChem::QZSetAtomResidue(*atom, residue));
  });
}

// The dict from QZGetAtomResidue has every field in any case, so it cannot tell whether the atom
// carries a record; this call does.
PyObject* AtomHasResidueData(PyObject*, PyObject* args) {
  return Call<AtomTarget>(args, "QZAtomHasResidueData", [](QZAtomBase& atom) {
    return QZPy::FromBool(QZChem::QZAtomHasResidueData(atom));
  });
}

const QZPy::MethodRegistration kResidueMethods{
    {"QZResidueDefaults", &ResidueDefaults, METH_NOARGS, nullptr},
    {"QZGetAtomResidue", &GetAtomResidue, METH_VARARGS, nullptr},
    {"QZSetAtomResidue", &SetAtomResidue, METH_VARARGS, nullptr},
    {"QZAtomHasResidueData", &AtomHasResidueData, METH_VARARGS, nullptr},
};

}  // namespace

}  // namespace QZPyChem
