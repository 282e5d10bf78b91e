// The runtime module, its three types and the wrapper object: creation, recognition across module
// copies, the Python-level methods and destruction of the wrapped object.
#include <cstdint>
#include <cstring>

#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpyruntime.h"
#include "python/runtime/qzpyruntimeinternal.h"

namespace QZPy {

namespace {

constexpr const char* kRuntimeModuleName = "swig_runtime_data5";
constexpr const char* kWrapperShortName = "SwigPyObject";

// Filled under the interpreter lock; released with the type-table capsule.
PyObject* runtime_module = nullptr;
PyObject* this_name = nullptr;
PyObject* container_name = nullptr;

WrapperObject* AsWrapper(PyObject* obj) { return reinterpret_cast<WrapperObject*>(obj); }

// Destroys the wrapped object of an owning wrapper that is going away. The class's destroy function
// gets a temporary owning wrapper (the dying one has no references left); whatever it leaves in
// that wrapper is emptied so a kept reference cannot reach the freed object.
void DestroyWrapped(WrapperObject* wrapper) {
  TypeInfo* type = wrapper->type;
  PyObject* error_type;
  PyObject* error_value;
  PyObject* error_traceback;
  PyErr_Fetch(&error_type, &error_value, &error_traceback);
  if (type->proxy_destroy != nullptr) {
    PyObject* temporary = NewWrapper(wrapper->pointer, type, true);
    if (temporary == nullptr) {
      PyErr_WriteUnraisable(type->proxy_destroy);
      if (type->native_destroy != nullptr) type->native_destroy(wrapper->pointer);
    } else {
      PyObject* result = PyObject_CallFunctionObjArgs(type->proxy_destroy, temporary, nullptr);
      if (result == nullptr) {
        PyErr_WriteUnraisable(type->proxy_destroy);
      } else {
        Py_DECREF(result);
      }
      AsWrapper(temporary)->own = 0;
      AsWrapper(temporary)->pointer = nullptr;
      Py_DECREF(temporary);
    }
  } else if (type->native_destroy != nullptr) {
    type->native_destroy(wrapper->pointer);
  }
  PyErr_Restore(error_type, error_value, error_traceback);
}

void WrapperDealloc(PyObject* self) {
  WrapperObject* wrapper = AsWrapper(self);
  if (wrapper->own && wrapper->pointer != nullptr && wrapper->type != nullptr) {
    DestroyWrapped(wrapper);
  }
  Py_CLEAR(wrapper->next);
  PyTypeObject* type = Py_TYPE(self);
  auto free_function = reinterpret_cast<freefunc>(PyType_GetSlot(type, Py_tp_free));
  free_function(self);
  Py_DECREF(type);
}

PyObject* WrapperRepr(PyObject* self) {
  const WrapperObject* wrapper = AsWrapper(self);
  const char* type_text = wrapper->type != nullptr ? wrapper->type->str : "unknown";
  return PyUnicode_FromFormat("<SwigPyObject of type '%s' at %p%s>", type_text, wrapper->pointer,
                              wrapper->own ? ", owned" : "");
}

PyObject* WrapperCompare(PyObject* self, PyObject* other, int op) {
  if (!IsWrapper(other)) Py_RETURN_NOTIMPLEMENTED;
  const auto left = reinterpret_cast<std::uintptr_t>(AsWrapper(self)->pointer);
  const auto right = reinterpret_cast<std::uintptr_t>(AsWrapper(other)->pointer);
  Py_RETURN_RICHCOMPARE(left, right, op);
}

// Equal wrappers hash alike: the hash is the pointer's.
Py_hash_t WrapperHash(PyObject* self) {
  auto value = static_cast<Py_hash_t>(reinterpret_cast<std::uintptr_t>(AsWrapper(self)->pointer) >> 4);
  return value == -1 ? -2 : value;
}

PyObject* WrapperInt(PyObject* self) { return PyLong_FromVoidPtr(AsWrapper(self)->pointer); }

PyObject* WrapperDisown(PyObject* self, PyObject* /*unused*/) {
  AsWrapper(self)->own = 0;
  return None();
}

PyObject* WrapperAcquire(PyObject* self, PyObject* /*unused*/) {
  AsWrapper(self)->own = 1;
  return None();
}

PyObject* WrapperOwn(PyObject* self, PyObject* args) {
  PyObject* flag = nullptr;
  const Py_ssize_t count = UnpackOverloaded(args, "own", 1, &flag);
  if (count < 0) return nullptr;
  const bool was_owned = AsWrapper(self)->own != 0;
  if (count == 1) {
    const int truth = PyObject_IsTrue(flag);
    if (truth < 0) return nullptr;
    AsWrapper(self)->own = truth;
  }
  return FromBool(was_owned);
}

PyObject* WrapperAppend(PyObject* self, PyObject* other) {
  if (!Internal::AppendWrapper(AsWrapper(self), other)) return nullptr;
  return None();
}

PyObject* WrapperNext(PyObject* self, PyObject* /*unused*/) {
  PyObject* next = AsWrapper(self)->next;
  if (next == nullptr) return None();
  Py_INCREF(next);
  return next;
}

PyMethodDef wrapper_methods[] = {
    {"disown", &WrapperDisown, METH_NOARGS, "Stops the wrapper from destroying its object."},
    {"acquire", &WrapperAcquire, METH_NOARGS, "Makes the wrapper destroy its object."},
    {"own", &WrapperOwn, METH_VARARGS, "Returns the ownership flag; sets it when given a value."},
    {"append", &WrapperAppend, METH_O, "Links another wrapper after this one."},
    {"next", &WrapperNext, METH_NOARGS, "The next wrapper of the chain, or None."},
    {nullptr, nullptr, 0, nullptr},
};

PyType_Slot wrapper_slots[] = {
    {Py_tp_dealloc, reinterpret_cast<void*>(&WrapperDealloc)},
    {Py_tp_repr, reinterpret_cast<void*>(&WrapperRepr)},
    {Py_tp_richcompare, reinterpret_cast<void*>(&WrapperCompare)},
    {Py_tp_hash, reinterpret_cast<void*>(&WrapperHash)},
    {Py_nb_int, reinterpret_cast<void*>(&WrapperInt)},
    {Py_tp_methods, wrapper_methods},
    {Py_tp_doc, const_cast<char*>("A native object seen from Python.")},
    {0, nullptr},
};

// Wrappers are made only by the runtime; the types cannot be instantiated or subclassed from
// Python, which is also what tells a wrapper type apart from a class that merely borrows its name.
constexpr unsigned kRuntimeTypeFlags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_DISALLOW_INSTANTIATION;

PyType_Spec wrapper_spec = {"swig_runtime_data5.SwigPyObject", sizeof(WrapperObject), 0,
                            kRuntimeTypeFlags, wrapper_slots};

// Packed values and variable links: present on the runtime module for modules that look them up;
// this runtime hands out neither.
PyType_Slot empty_slots[] = {{0, nullptr}};
PyType_Spec packed_spec = {"swig_runtime_data5.SwigPyPacked", sizeof(PyObject), 0, kRuntimeTypeFlags,
                           empty_slots};
PyType_Spec varlink_spec = {"swig_runtime_data5.SwigVarLink", sizeof(PyObject), 0,
                            kRuntimeTypeFlags, empty_slots};

struct RuntimeType {
  const char* short_name;
  PyObject* type;
};

struct RuntimeTypes {
  RuntimeType packed;
  RuntimeType varlink;
  RuntimeType wrapper;
};

// Made once per process, the first time any module of this copy initialises; null entries when the
// interpreter could not create them (the error is reported to that first caller).
const RuntimeTypes& Types() {
  static const RuntimeTypes types = {
      {"SwigPyPacked", PyType_FromSpec(&packed_spec)},
      {"SwigVarLink", PyType_FromSpec(&varlink_spec)},
      {kWrapperShortName, PyType_FromSpec(&wrapper_spec)},
  };
  return types;
}

PyTypeObject* WrapperType() { return reinterpret_cast<PyTypeObject*>(Types().wrapper.type); }

bool PublishType(PyObject* module, const RuntimeType& type) {
  if (type.type == nullptr) {
    if (!PyErr_Occurred()) PyErr_SetString(PyExc_SystemError, "binding runtime types are missing");
    return false;
  }
  const int present = PyObject_HasAttrString(module, type.short_name);
  if (present) return true;
  return PyObject_SetAttrString(module, type.short_name, type.type) == 0;
}

PyObject* InternedName(PyObject** slot, const char* text) {
  if (*slot == nullptr) *slot = PyUnicode_InternFromString(text);
  return *slot;
}

// A type of another copy of this runtime: same qualified name, same object layout, and (like
// ours) closed to subclassing. Types that passed are kept, so each is examined once.
bool IsForeignWrapperType(PyTypeObject* type) {
  if (PyType_GetFlags(type) & Py_TPFLAGS_BASETYPE) return false;
  constexpr int kKnownCapacity = 8;
  static PyTypeObject* known[kKnownCapacity] = {};
  static int known_count = 0;
  for (int i = 0; i < known_count; ++i) {
    if (known[i] == type) return true;
  }
  PyObject* error_type;
  PyObject* error_value;
  PyObject* error_traceback;
  PyErr_Fetch(&error_type, &error_value, &error_traceback);
  PyObject* type_object = reinterpret_cast<PyObject*>(type);
  PyObject* module = PyObject_GetAttrString(type_object, "__module__");
  PyObject* name = PyObject_GetAttrString(type_object, "__qualname__");
  PyObject* size = PyObject_GetAttrString(type_object, "__basicsize__");
  const bool matches =
      module != nullptr && name != nullptr && size != nullptr && PyUnicode_Check(module) &&
      PyUnicode_Check(name) && PyLong_Check(size) &&
      PyUnicode_CompareWithASCIIString(module, kRuntimeModuleName) == 0 &&
      PyUnicode_CompareWithASCIIString(name, kWrapperShortName) == 0 &&
      PyLong_AsSsize_t(size) == static_cast<Py_ssize_t>(sizeof(WrapperObject));
  Py_XDECREF(module);
  Py_XDECREF(name);
  Py_XDECREF(size);
  PyErr_Restore(error_type, error_value, error_traceback);
  if (matches && known_count < kKnownCapacity) {
    Py_INCREF(type_object);
    known[known_count++] = type;
  }
  return matches;
}

}  // namespace

namespace Internal {

PyObject* RuntimeModule() {
  if (runtime_module == nullptr) {
    PyObject* module = PyImport_AddModule(kRuntimeModuleName);
    if (module == nullptr) return nullptr;
    Py_INCREF(module);
    runtime_module = module;
  }
  return runtime_module;
}

void ReleaseRuntimeReferences() {
  Py_CLEAR(runtime_module);
  Py_CLEAR(this_name);
  Py_CLEAR(container_name);
}

bool AppendWrapper(WrapperObject* first, PyObject* other) {
  if (!IsWrapper(other)) {
    PyErr_SetString(PyExc_TypeError, "Attempt to append a non SwigPyObject");
    return false;
  }
  // Chains are short; a shared member would make the chain a cycle that never ends nor dies.
  PyObject* tail = other;
  for (PyObject* link = other; link != nullptr; link = AsWrapper(link)->next) {
    for (PyObject* own = reinterpret_cast<PyObject*>(first); own != nullptr;
         own = AsWrapper(own)->next) {
      if (own == link) {
        PyErr_SetString(PyExc_ValueError, "Attempt to append a wrapper already in the chain");
        return false;
      }
    }
    tail = link;
  }
  AsWrapper(tail)->next = first->next;
  Py_INCREF(other);
  first->next = other;
  return true;
}

}  // namespace Internal

bool InitRuntime() {
  PyObject* module = Internal::RuntimeModule();
  if (module == nullptr) return false;
  if (ThisName() == nullptr || ContainerName() == nullptr) return false;
  const RuntimeTypes& types = Types();
  return PublishType(module, types.packed) && PublishType(module, types.varlink) &&
         PublishType(module, types.wrapper);
}

PyObject* ThisName() { return InternedName(&this_name, "this"); }

PyObject* ContainerName() { return InternedName(&container_name, "__swig_container"); }

bool IsWrapper(PyObject* obj) {
  if (obj == nullptr || obj == Py_None) return false;
  PyTypeObject* type = Py_TYPE(obj);
  return type == WrapperType() || IsForeignWrapperType(type);
}

WrapperObject* GetWrapper(PyObject* obj) {
  // Proxies of proxies are followed a few levels; a "this" that leads back to itself ends here.
  constexpr int kMaxDepth = 32;
  PyObject* name = ThisName();
  if (name == nullptr) {
    PyErr_Clear();
    return nullptr;
  }
  for (int depth = 0; obj != nullptr && depth < kMaxDepth; ++depth) {
    if (IsWrapper(obj)) return AsWrapper(obj);
    PyObject* attribute = PyObject_GetAttr(obj, name);
    if (attribute == nullptr) {
      PyErr_Clear();
      return nullptr;
    }
    // The result is borrowed from obj; an attribute that nothing else holds (made afresh by a
    // property) would die here, so it counts as none.
    const bool held_elsewhere = Py_REFCNT(attribute) > 1;
    Py_DECREF(attribute);
    if (!held_elsewhere) return nullptr;
    obj = attribute;
  }
  return nullptr;
}

PyObject* NewWrapper(void* pointer, TypeInfo* type, bool own) {
  if (type == nullptr) {
    PyErr_SetString(PyExc_SystemError, "wrapper requested without a type descriptor");
    return nullptr;
  }
  PyTypeObject* wrapper_type = WrapperType();
  if (wrapper_type == nullptr && !InitRuntime()) return nullptr;
  wrapper_type = WrapperType();
  auto allocate = reinterpret_cast<allocfunc>(PyType_GetSlot(wrapper_type, Py_tp_alloc));
  PyObject* obj = allocate(wrapper_type, 0);
  if (obj == nullptr) return nullptr;
  WrapperObject* wrapper = AsWrapper(obj);
  wrapper->pointer = pointer;
  wrapper->type = type;
  wrapper->own = own ? 1 : 0;
  wrapper->next = nullptr;
  return obj;
}

}  // namespace QZPy
