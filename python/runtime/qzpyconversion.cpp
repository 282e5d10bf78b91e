// Pointer conversion between Python objects and native pointers, proxy-class registration and the
// attachment of wrappers to proxy instances.
#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpyruntime.h"
#include "python/runtime/qzpyruntimeinternal.h"

namespace QZPy {

namespace {

WrapperObject* NextInChain(const WrapperObject* wrapper) {
  return reinterpret_cast<WrapperObject*>(wrapper->next);
}

// The first wrapper of obj's chain that converts to `type`, with its converted pointer.
WrapperObject* FindConvertible(PyObject* obj, TypeInfo* type, void** pointer) {
  if (type == nullptr) return nullptr;
  for (WrapperObject* wrapper = GetWrapper(obj); wrapper != nullptr; wrapper = NextInChain(wrapper)) {
    if (wrapper->type == type) {
      *pointer = wrapper->pointer;
      return wrapper;
    }
    if (const CastInfo* cast = Internal::FindCast(type, wrapper->type)) {
      *pointer = Internal::ApplyCast(cast, wrapper->pointer);
      return wrapper;
    }
  }
  return nullptr;
}

// A class object makes bare instances through its own allocation slot with empty arguments; any
// other registered object through its "__new__" called with the object.
PyObject* NewBareInstance(const TypeInfo* type) {
  if (PyType_Check(type->proxy_class)) {
    auto* cls = reinterpret_cast<PyTypeObject*>(type->proxy_class);
    auto allocate = reinterpret_cast<newfunc>(PyType_GetSlot(cls, Py_tp_new));
    if (allocate == nullptr) {
      PyErr_SetString(PyExc_TypeError, "the registered proxy class cannot make instances");
      return nullptr;
    }
    PyObject* empty = PyTuple_New(0);
    if (empty == nullptr) return nullptr;
    PyObject* instance = allocate(cls, empty, nullptr);
    Py_DECREF(empty);
    return instance;
  }
  if (type->proxy_new == nullptr) {
    PyErr_SetString(PyExc_TypeError, "the registered proxy class has no '__new__'");
    return nullptr;
  }
  return PyObject_CallFunctionObjArgs(type->proxy_new, type->proxy_class, nullptr);
}

}  // namespace

bool ConvertPointer(PyObject* obj, TypeInfo* type, void** pointer) {
  if (obj == Py_None) {
    *pointer = nullptr;
    return true;
  }
  return FindConvertible(obj, type, pointer) != nullptr;
}

bool CheckPointer(PyObject* obj, TypeInfo* type) {
  void* pointer = nullptr;
  return ConvertPointer(obj, type, &pointer);
}

bool ConvertPointerDisown(PyObject* obj, TypeInfo* type, void** pointer, bool* was_owned) {
  *was_owned = false;
  if (obj == Py_None) {
    *pointer = nullptr;
    return true;
  }
  WrapperObject* wrapper = FindConvertible(obj, type, pointer);
  if (wrapper == nullptr) return false;
  *was_owned = wrapper->own != 0;
  wrapper->own = 0;
  // The caller destroys an owned object next: the wrapper must not keep its address.
  if (*was_owned) wrapper->pointer = nullptr;
  return true;
}

ReleaseResult ReleasePointer(PyObject* obj, TypeInfo* type, void** pointer) {
  if (obj == Py_None) return ReleaseResult::NotConvertible;
  void* converted = nullptr;
  WrapperObject* wrapper = FindConvertible(obj, type, &converted);
  if (wrapper == nullptr) return ReleaseResult::NotConvertible;
  if (!wrapper->own) return ReleaseResult::NotOwned;
  wrapper->own = 0;
  wrapper->pointer = nullptr;
  *pointer = converted;
  return ReleaseResult::Released;
}

PyObject* NewPointerObject(void* pointer, TypeInfo* type, bool own) {
  PyObject* wrapper = NewWrapper(pointer, type, own);
  if (wrapper == nullptr || type->proxy_class == nullptr) return wrapper;
  PyObject* instance = NewBareInstance(type);
  if (instance == nullptr || PyObject_SetAttr(instance, ThisName(), wrapper) < 0) {
    Py_XDECREF(instance);
    // The caller still has the object: the wrapper must not destroy it on the way out, and an
    // instance that kept the wrapper must not reach it.
    reinterpret_cast<WrapperObject*>(wrapper)->own = 0;
    reinterpret_cast<WrapperObject*>(wrapper)->pointer = nullptr;
    Py_DECREF(wrapper);
    return nullptr;
  }
  Py_DECREF(wrapper);
  return instance;
}

PyObject* RegisterProxyClass(TypeInfo* type, PyObject* arg) {
  PyObject* cls = arg;
  if (PyTuple_Check(arg) && !UnpackArguments(arg, "swigregister", 1, &cls)) return nullptr;
  if (type == nullptr) {
    PyErr_SetString(PyExc_SystemError, "swigregister without a type descriptor");
    return nullptr;
  }
  PyObject* make_new = nullptr;
  if (PyType_Check(cls)) {
    Py_INCREF(cls);
    make_new = cls;
  } else {
    make_new = PyObject_GetAttrString(cls, "__new__");
    if (make_new == nullptr) return nullptr;
  }
  PyObject* destroy = PyObject_GetAttrString(cls, "__swig_destroy__");
  if (destroy == nullptr) PyErr_Clear();
  Internal::ReleaseClientData(type);
  Py_INCREF(cls);
  type->proxy_class = cls;
  type->proxy_new = make_new;
  type->proxy_destroy = destroy;
  type->owns_client_data = true;
  return None();
}

PyObject* InitProxyInstance(PyObject* args) {
  PyObject* arguments[2] = {nullptr, nullptr};
  if (!UnpackArguments(args, "swiginit", 2, arguments)) return nullptr;
  PyObject* instance = arguments[0];
  PyObject* wrapper = arguments[1];
  if (WrapperObject* first = GetWrapper(instance)) {
    if (!Internal::AppendWrapper(first, wrapper)) return nullptr;
    return None();
  }
  // Only a wrapper may become "this": conversions follow the attribute and trust what they find.
  if (!IsWrapper(wrapper)) {
    PyErr_SetString(PyExc_TypeError, "Attempt to append a non SwigPyObject");
    return nullptr;
  }
  if (PyObject_SetAttr(instance, ThisName(), wrapper) < 0) return nullptr;
  return None();
}

}  // namespace QZPy
