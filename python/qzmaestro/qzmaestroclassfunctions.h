// The pieces every class of the module shares: the object argument, reference arguments, by-value
// results and the delete_/swigregister/swiginit functions, with the messages of argument handling.
#ifndef QZ_PYTHON_QZMAESTRO_QZMAESTROCLASSFUNCTIONS_H
#define QZ_PYTHON_QZMAESTRO_QZMAESTROCLASSFUNCTIONS_H

#include <Python.h>

#include <utility>

#include "python/qzmaestro/qzmaestroguard.h"
#include "python/qzmaestro/qzmaestrotypes.h"
#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpyruntime.h"

namespace QZPyMaestro {

// The object of a method or member getter (argument 1): a wrapper or proxy of `type`. None and a
// wrapper holding no object (moved from) are refused too, so nothing acts through a null pointer:
// TypeError "invalid null reference in method '<function>', argument 1 of type '<type_text>'".
template <class T>
T* SelfArgument(PyObject* obj, Type type, const char* function, const char* type_text) {
  void* pointer = nullptr;
  if (!QZPy::ConvertPointer(obj, TypeOf(type), &pointer)) {
    QZPy::RaiseArgumentError(PyExc_TypeError, function, 1, type_text);
    return nullptr;
  }
  if (pointer == nullptr) {
    QZPy::RaiseNullReference(function, 1, type_text);
    return nullptr;
  }
  return static_cast<T*>(pointer);
}

// A `T&` or `T const&` parameter: the argument message when obj is no `type`, the null-reference
// message for None or a null pointer.
template <class T>
T* ReferenceArgument(PyObject* obj, Type type, const char* function, int argn,
                     const char* type_text) {
  void* pointer = nullptr;
  if (!QZPy::ConvertPointer(obj, TypeOf(type), &pointer)) {
    QZPy::RaiseArgumentError(PyExc_TypeError, function, argn, type_text);
    return nullptr;
  }
  if (pointer == nullptr) {
    QZPy::RaiseNullReference(function, argn, type_text);
    return nullptr;
  }
  return static_cast<T*>(pointer);
}

// The overload-dispatch test of a reference or value parameter: None fails.
inline bool IsReference(PyObject* obj, Type type) {
  return obj != Py_None && QZPy::CheckPointer(obj, TypeOf(type));
}

// A class returned by value: an owning wrapper of a heap copy, as a proxy instance when the class
// is registered.
template <class T>
PyObject* ValueResult(T&& value, Type type) {
  using Value = std::decay_t<T>;
  return QZPy::NewPointerObject(new Value(std::forward<T>(value)), TypeOf(type), true);
}

// delete_<C>: None does nothing; otherwise ownership is cleared and the object destroyed. A view
// (a wrapper that never owned its object, such as a record's atoms) is left alone: what it shows
// belongs to its owner.
template <class T>
PyObject* DeleteObject(PyObject* arg, Type type, const char* function, const char* type_text) {
  void* pointer = nullptr;
  bool was_owned = false;
  if (!QZPy::ConvertPointerDisown(arg, TypeOf(type), &pointer, &was_owned)) {
    return QZPy::RaiseArgumentError(PyExc_TypeError, function, 1, type_text);
  }
  return Guarded([&]() -> PyObject* {
    if (was_owned) delete static_cast<T*>(pointer);
    return QZPy::None();
  });
}

inline PyObject* RegisterClass(PyObject* arg, Type type) {
  return QZPy::RegisterProxyClass(TypeOf(type), arg);
}

// The one <C>_swiginit body, shared by all classes.
inline PyObject* InitInstance(PyObject* /*module*/, PyObject* args) {
  return QZPy::InitProxyInstance(args);
}

}  // namespace QZPyMaestro

#endif
