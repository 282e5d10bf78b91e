#include "python/qzmaestro/qzmaestrotoolkit.h"

#include <cstddef>

#include "python/qzmaestro/qzmaestrotypes.h"
#include "python/runtime/qzpyruntime.h"

namespace QZPyMaestro {

namespace {

struct ToolkitClassInfo {
  const char* class_name;  // attribute of quorvane.qzchem
  Type type;
  const char* expected_message;
};

// In the order of ToolkitClass.
constexpr ToolkitClassInfo kToolkitClasses[] = {
    {"QZMolBase", Type::MolBase, "Expected QZMolBase-derived object."},
    {"QZDesignUnit", Type::DesignUnit, "Expected QZDesignUnit object."},
    {"QZUnaryAtomPred", Type::UnaryAtomPred, "Expected QZUnaryAtomPred object."},
};

const ToolkitClassInfo& InfoOf(ToolkitClass toolkit_class) {
  return kToolkitClasses[static_cast<std::size_t>(toolkit_class)];
}

// Class objects found so far, one strong reference each, kept for the process.
PyObject* cached_classes[sizeof(kToolkitClasses) / sizeof(kToolkitClasses[0])] = {};

// The class object of quorvane.qzchem (borrowed), or null with no error left: the module is
// imported when first needed, and a failed import or look-up caches nothing, so the next test tries
// again.
PyObject* ToolkitClassObject(ToolkitClass toolkit_class) {
  PyObject*& cached = cached_classes[static_cast<std::size_t>(toolkit_class)];
  if (cached != nullptr) return cached;
  PyObject* module = PyImport_ImportModule("quorvane.qzchem");
  if (module == nullptr) {
    PyErr_Clear();
    return nullptr;
  }
  PyObject* class_object = PyObject_GetAttrString(module, InfoOf(toolkit_class).class_name);
  Py_DECREF(module);
  if (class_object == nullptr) {
    PyErr_Clear();
    return nullptr;
  }
  // The import may have let another thread run and fill the cache meanwhile.
  if (cached != nullptr) {
    Py_DECREF(class_object);
  } else {
    cached = class_object;
  }
  return cached;
}

enum class Lookup { Found, NullPointer, NotFound };

// The toolkit object behind obj. A wrapper that converts through the shared type table is taken
// at once; anything else must be an instance of the toolkit class whose "this" wrapper holds an
// object of the toolkit type. That descriptor check matters: an instance whose "this" was set to
// some other wrapper (a MaestroAtom, a design unit) must not be taken for a molecule.
Lookup FindToolkitObject(PyObject* obj, ToolkitClass toolkit_class, void** pointer) {
  *pointer = nullptr;
  if (obj == nullptr || obj == Py_None) return Lookup::NotFound;
  const ToolkitClassInfo& info = InfoOf(toolkit_class);
  QZPy::TypeInfo* type = TypeOf(info.type);
  if (QZPy::ConvertPointer(obj, type, pointer)) {
    return *pointer != nullptr ? Lookup::Found : Lookup::NullPointer;
  }
  PyObject* class_object = ToolkitClassObject(toolkit_class);
  if (class_object == nullptr) return Lookup::NotFound;
  int is_instance = PyObject_IsInstance(obj, class_object);
  if (is_instance <= 0) {
    if (is_instance < 0) PyErr_Clear();
    return Lookup::NotFound;
  }
  // A missing or failing "this" counts as no pointer (GetWrapper leaves no error).
  QZPy::WrapperObject* wrapper = QZPy::GetWrapper(obj);
  if (wrapper == nullptr || !QZPy::ConvertByName(wrapper, type->name, pointer)) {
    return Lookup::NotFound;
  }
  return *pointer != nullptr ? Lookup::Found : Lookup::NullPointer;
}

void* ToToolkitObject(PyObject* obj, ToolkitClass toolkit_class) {
  void* pointer = nullptr;
  switch (FindToolkitObject(obj, toolkit_class, &pointer)) {
    case Lookup::Found:
      return pointer;
    case Lookup::NullPointer:
      PyErr_SetString(PyExc_TypeError, "Null reference.");
      return nullptr;
    case Lookup::NotFound:
      break;
  }
  PyErr_SetString(PyExc_TypeError,
                  obj == Py_None ? "Null reference." : InfoOf(toolkit_class).expected_message);
  return nullptr;
}

}  // namespace

// A wrapper holding no object still passes, so that the chosen body reports "Null reference.".
bool IsToolkitObject(PyObject* obj, ToolkitClass toolkit_class) {
  void* pointer = nullptr;
  return FindToolkitObject(obj, toolkit_class, &pointer) != Lookup::NotFound;
}

QZChem::QZMolBase* ToMolBase(PyObject* obj) {
  return static_cast<QZChem::QZMolBase*>(ToToolkitObject(obj, ToolkitClass::MolBase));
}

QZBio::QZDesignUnit* ToDesignUnit(PyObject* obj) {
  return static_cast<QZBio::QZDesignUnit*>(ToToolkitObject(obj, ToolkitClass::DesignUnit));
}

QZSystem::QZUnaryPredicate<QZChem::QZAtomBase>* ToUnaryAtomPred(PyObject* obj) {
  return static_cast<QZSystem::QZUnaryPredicate<QZChem::QZAtomBase>*>(
      ToToolkitObject(obj, ToolkitClass::UnaryAtomPred));
}

}  // namespace QZPyMaestro
