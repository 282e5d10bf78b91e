// SD data of molecules: the key-value texts kept under the SD tag, read as copied pairs.
#include <Python.h>

#include <string>

#include "chem/model/qzmolbase.h"
#include "chem/model/qzsddata.h"
#include "chem/model/qzsddatapair.h"
#include "foundation/qziterhandle.h"
#include "foundation/qztags.h"
#include "python/qzchem/qzchemarguments.h"
#include "python/runtime/qzpymethods.h"

namespace QZPyChem {

namespace {

using QZChem::QZMolBase;

// A list of (key, value) in stored order; keys may repeat.
PyObject* GetSDDataPairs(PyObject*, PyObject* args) {
  // A molecule without pairs gives an empty list, not None.
  return Call<MolTarget>(args, "QZGetSDDataPairs", [](QZMolBase& mol) -> PyObject* {
    PyObject* pairs = PyList_New(0);
    if (pairs == nullptr) return nullptr;
    for (QZSystem::QZIterHandle<QZChem::QZSDDataPair> pair(QZChem::QZGetSDDataPairs(mol)); pair;
         ++pair) {
      // Each step runs only if the one before succeeded, so a failure anywhere leaves item null
      // and a single check below handles it.
      PyObject* key = QZPy::FromText((*pair)->key);
      PyObject* value = key != nullptr ? QZPy::FromText((*pair)->value) : nullptr;
      PyObject* item = value != nullptr ? PyTuple_Pack(2, key, value) : nullptr;
      // PyTuple_Pack took its own references to key and value, so these are released whether or
      // not the tuple was made.
      Py_XDECREF(key);
      Py_XDECREF(value);
      if (item == nullptr || PyList_Append(pairs, item) != 0) {
        Py_XDECREF(item);
        Py_DECREF(pairs);
        return nullptr;
      }
      // PyList_Append also adds a reference; without this release each tuple would leak.
      Py_DECREF(item);
    }
    return pairs;
  });
}

// Appends a pair; an earlier value of the key stays.
PyObject* AddSDData(PyObject*, PyObject* args) {
  return Call<MolTarget, std::string, std::string>(
      args, "QZAddSDData",
      [](QZMolBase& mol, const std::string& key, const std::string& value) -> PyObject* {
        // The key is passed on as a C string, which ends at the first NUL: "a\0b" would be stored
        // as "a". The value goes as a std::string with its length and needs no such check.
        if (!WithoutNulCharacter(key, "QZAddSDData", 2)) return nullptr;
        return QZPy::FromBool(QZChem::QZAddSDData(mol, key.c_str(), value));
      });
}

// Overwrites the key's first value, or appends the pair.
PyObject* SetSDData(PyObject*, PyObject* args) {
  return Call<MolTarget, std::string, std::string>(
      args, "QZSetSDData",
      [](QZMolBase& mol, const std::string& key, const std::string& value) -> PyObject* {
        // The same check as in AddSDData matters more here, as a shortened key could overwrite the
        // value of another one.
        if (!WithoutNulCharacter(key, "QZSetSDData", 2)) return nullptr;
        return QZPy::FromBool(QZChem::QZSetSDDataString(mol, key.c_str(), value));
      });
}

// The key's first value; "" when the molecule has none.
PyObject* GetSDData(PyObject*, PyObject* args) {
  // A stored empty value and a missing key both read as ""; the list from QZGetSDDataPairs tells
  // them apart.
  return Call<MolTarget, std::string>(
      args, "QZGetSDData", [](QZMolBase& mol, const std::string& key) {
        return QZPy::FromText(
            QZChem::QZGetSDData(mol, QZSystem::QZGetTagFromString(key), QZChem::QZGetSDDataTag()));
      });
}

// Takes no key: it asks about the molecule's SD data as a whole.
PyObject* HasSDData(PyObject*, PyObject* args) {
  return Call<MolTarget>(args, "QZHasSDData",
                         [](QZMolBase& mol) { return QZPy::FromBool(QZChem::QZHasSDData(mol)); });
}

// Also without a key, so it cannot be used to remove a single pair.
PyObject* DeleteSDData(PyObject*, PyObject* args) {
  return Call<MolTarget>(args, "QZDeleteSDData", [](QZMolBase& mol) {
    return QZPy::FromBool(QZChem::QZDeleteSDData(mol));
  });
}

// The names given here are the ones Python sees; the functions repeat them as text for their error
// messages, so a rename has to change both.
const QZPy::MethodRegistration kSDDataMethods{
    {"QZGetSDDataPairs", &GetSDDataPairs, METH_VARARGS, nullptr},
    {"QZAddSDData", &AddSDData, METH_VARARGS, nullptr},
    {"QZSetSDData", &SetSDData, METH_VARARGS, nullptr},
    {"QZGetSDData", &GetSDData, METH_VARARGS, nullptr},
    {"QZHasSDData", &HasSDData, METH_VARARGS, nullptr},
    {"QZDeleteSDData", &DeleteSDData, METH_VARARGS, nullptr},
};

}  // namespace

}  // namespace QZPyChem
