// Typed generic data by name on molecules and atoms. Every function takes the molecule and then an
// atom index, or None for the molecule itself. A read names the type it expects: a missing name is
// KeyError and a datum of another type TypeError, rather than the store's silent default.
#include <Python.h>

#include <cstdint>
#include <string>
#include <type_traits>

#include "chem/model/qzatombase.h"
#include "chem/model/qzmolbase.h"
#include "foundation/qzbase.h"
#include "foundation/qzbasedata.h"
#include "foundation/qziterhandle.h"
#include "foundation/qztags.h"
#include "python/qzchem/qzchemarguments.h"
#include "python/runtime/qzpymethods.h"

namespace QZPyChem {

namespace {

using QZSystem::QZBase;

// The molecule, or the atom with the index when the second argument is not None.
struct DataTarget {
  using Object = QZBase;
  // The second slot is counted even when it is None, so the data name is always argument 3 and a
  // value to store is always argument 4.
  static constexpr Py_ssize_t kWidth = 2;
  static Object* Find(PyObject* const* items, const char* function) {
    // None is a single object in Python, so comparing pointers is enough. It has to be tested
    // before AtomTarget sees the slot, since that lookup expects an index there. Both branches
    // return their object as a QZBase, which is all the functions below need.
    if (items[1] == Py_None) return MolTarget::Find(items, function);
    return AtomTarget::Find(items, function);
  }
};

// The store is keyed by numeric tag, not by text. Getters, setters, HasData and DeleteData all
// convert here, so the same name leads to the same entry in each of them.
std::uint32_t TagOf(const std::string& name) { return QZSystem::QZGetTagFromString(name); }

// The value of the first datum under the name, if it holds a T (or, for double, a float).
template <class T>
PyObject* TypedValue(const QZBase& object, const std::string& name, const char* function,
                     PyObject* (*convert)(const T&)) {
  // Only the first entry under the tag is looked at. If a name holds an int and then a string,
  // GetStringData raises TypeError even though a string is present further on.
  QZSystem::QZIterHandle<QZSystem::QZBaseData> entry(object.GetDataIter(TagOf(name)));
  if (!entry) {
    PyErr_Format(PyExc_KeyError, "%s: no data named '%s'", function, name.c_str());
    return nullptr;
  }
  // The cast succeeds only for a datum stored as exactly this T, so nothing is converted on the
  // way: an int 3 read with GetDoubleData is a TypeError, not 3.0. The value becomes a Python
  // object before returning, so no reference into the store leaves this function.
  if (const auto* value = dynamic_cast<const QZSystem::QZBaseDataT<T>*>(*entry)) {
    return convert(value->GetValue());
  }
  // Compiled only into the double version. Widening a float loses nothing but shows its limited
  // precision: a stored 0.1f reads as 0.10000000149011612.
  if constexpr (std::is_same_v<T, double>) {
    if (const auto* value = dynamic_cast<const QZSystem::QZBaseDataT<float>*>(*entry)) {
      return QZPy::FromDouble(value->GetValue());
    }
  }
  // Reached when an entry exists but no cast matched, which keeps a wrong type distinct from the
  // KeyError for a missing name.
  PyErr_Format(PyExc_TypeError, "%s: the data named '%s' holds another type", function,
               name.c_str());
  return nullptr;
}

// These four wrappers give the QZPy conversions the exact const T& signature that TypedValue's
// function pointer asks for.
PyObject* IntValue(const int& value) { return QZPy::FromInt(value); }
PyObject* DoubleValue(const double& value) { return QZPy::FromDouble(value); }
PyObject* StringValue(const std::string& value) { return QZPy::FromText(value); }
PyObject* BoolValue(const bool& value) { return QZPy::FromBool(value); }

// Asks for an int exactly; a datum stored through SetBoolData or SetDoubleData raises TypeError
// here.
PyObject* GetIntData(PyObject*, PyObject* args) {
  const char* function = "QZBase_GetIntData";
  return Call<DataTarget, std::string>(args, function, [&](QZBase& object, const std::string& name) {
    return TypedValue<int>(object, name, function, &IntValue);
  });
}

// The one getter that accepts two stored types, double and float.
PyObject* GetDoubleData(PyObject*, PyObject* args) {
  const char* function = "QZBase_GetDoubleData";
  return Call<DataTarget, std::string>(args, function, [&](QZBase& object, const std::string& name) {
    return TypedValue<double>(object, name, function, &DoubleValue);
  });
}

PyObject* GetStringData(PyObject*, PyObject* args) {
  const char* function = "QZBase_GetStringData";
  return Call<DataTarget, std::string>(args, function, [&](QZBase& object, const std::string& name) {
    return TypedValue<std::string>(object, name, function, &StringValue);
  });
}

// A stored int 1 does not count as True; only a datum of type bool is answered.
PyObject* GetBoolData(PyObject*, PyObject* args) {
  const char* function = "QZBase_GetBoolData";
  return Call<DataTarget, std::string>(args, function, [&](QZBase& object, const std::string& name) {
    return TypedValue<bool>(object, name, function, &BoolValue);
  });
}

// The setters answer false, changing nothing, when the name already holds another type.
PyObject* SetIntData(PyObject*, PyObject* args) {
  return Call<DataTarget, std::string, int>(
      args, "QZBase_SetIntData", [](QZBase& object, const std::string& name, int value) {
        // The setter chosen fixes the stored type for later reads. After SetIntData with 3,
        // GetIntData answers 3 and GetDoubleData raises TypeError, so a script has to use the
        // matching pair.
        return QZPy::FromBool(object.SetIntData(TagOf(name), value));
      });
}

PyObject* SetDoubleData(PyObject*, PyObject* args) {
  return Call<DataTarget, std::string, double>(
      args, "QZBase_SetDoubleData", [](QZBase& object, const std::string& name, double value) {
        return QZPy::FromBool(object.SetDoubleData(TagOf(name), value));
      });
}

PyObject* SetStringData(PyObject*, PyObject* args) {
  // The first string is the name and the second the value; both have the same type, so the
  // compiler would not notice if the lambda's parameters were swapped.
  return Call<DataTarget, std::string, std::string>(
      args, "QZBase_SetStringData",
      [](QZBase& object, const std::string& name, const std::string& value) {
        return QZPy::FromBool(object.SetStringData(TagOf(name), value));
      });
}

PyObject* SetBoolData(PyObject*, PyObject* args) {
  return Call<DataTarget, std::string, bool>(
      args, "QZBase_SetBoolData", [](QZBase& object, const std::string& name, bool value) {
        return QZPy::FromBool(object.SetBoolData(TagOf(name), value));
      });
}

PyObject* HasData(PyObject*, PyObject* args) {
  // Looks at the name alone, so True does not promise that a particular getter will succeed: the
  // datum may hold another type.
  return Call<DataTarget, std::string>(args, "QZBase_HasData",
                                       [](QZBase& object, const std::string& name) {
                                         return QZPy::FromBool(object.HasData(TagOf(name)));
                                       });
}

// Needs no type either; the name decides, and the store's bool answer is passed on to Python.
PyObject* DeleteData(PyObject*, PyObject* args) {
  return Call<DataTarget, std::string>(args, "QZBase_DeleteData",
                                       [](QZBase& object, const std::string& name) {
                                         return QZPy::FromBool(object.DeleteData(TagOf(name)));
                                       });
}

// The names of all data in insertion order (a name with several entries repeats).
PyObject* GetDataNames(PyObject*, PyObject* args) {
  return Call<DataTarget>(args, "QZBase_GetDataNames", [](QZBase& object) -> PyObject* {
    PyObject* names = PyList_New(0);
    if (names == nullptr) return nullptr;
    for (QZSystem::QZIterHandle<QZSystem::QZBaseData> entry(object.GetAllDataIter()); entry;
         ++entry) {
      // The reverse of TagOf: entries carry only their tag, and the name is recovered from it.
      PyObject* name = QZPy::FromText(QZSystem::QZGetTagName(entry->GetTag()));
      // The null test comes first so that a failed conversion is never appended. Either failure
      // drops the partly built list and leaves the pending exception to report it.
      if (name == nullptr || PyList_Append(names, name) != 0) {
        // XDECREF, because name is null when the conversion was what failed.
        Py_XDECREF(name);
        Py_DECREF(names);
        return nullptr;
      }
      // PyList_Append takes a reference of its own, so this one must be given back on each pass or
      // every name string would leak.
      Py_DECREF(name);
    }
    return names;
  });
}

// Every name carries the QZBase_ prefix although the Python arguments start with a molecule and an
// atom index or None; the base class is only what DataTarget resolves them to.
const QZPy::MethodRegistration kDataMethods{
    {"QZBase_GetIntData", &GetIntData, METH_VARARGS, nullptr},
    {"QZBase_GetDoubleData", &GetDoubleData, METH_VARARGS, nullptr},
    {"QZBase_GetStringData", &GetStringData, METH_VARARGS, nullptr},
    {"QZBase_GetBoolData", &GetBoolData, METH_VARARGS, nullptr},
    {"QZBase_SetIntData", &SetIntData, METH_VARARGS, nullptr},
    {"QZBase_SetDoubleData", &SetDoubleData, METH_VARARGS, nullptr},
    {"QZBase_SetStringData", &SetStringData, METH_VARARGS, nullptr},
    {"QZBase_SetBoolData", &SetBoolData, METH_VARARGS, nullptr},
    {"QZBase_HasData", &HasData, METH_VARARGS, nullptr},
    {"QZBase_DeleteData", &DeleteData, METH_VARARGS, nullptr},
    {"QZBase_GetDataNames", &GetDataNames, METH_VARARGS, nullptr},
};

}  // namespace

}  // namespace QZPyChem
