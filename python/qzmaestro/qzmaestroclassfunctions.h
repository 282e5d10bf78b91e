// The pieces every class of the module shares: the object argument, reference arguments, by-value
// results and the delete_/swigregister/swiginit functions, with the messages of argument handling.
#ifndef QZ_PYTHON_QZMAESTRO_QZMAESTROCLASSFUNCTIONS_H
#define QZ_PYTHON_QZMAESTRO_QZMAESTROCLASSFUNCTIONS_H

#include <Python.h>

#include <memory>
#include <string>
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

// A new bare owning wrapper of object (what new_<C> returns: the proxy's constructor attaches it);
// the object is destroyed again when no wrapper can be made.
template <class T>
PyObject* NewOwnedWrapper(std::unique_ptr<T> object, Type type) {
  PyObject* wrapper = QZPy::NewWrapper(object.get(), TypeOf(type), true);
  if (wrapper != nullptr) object.release();
  return wrapper;
}

// A new owning object returned as an instance of its registered proxy class; the object is
// destroyed again when no wrapper can be made.
template <class T>
PyObject* OwnedResult(std::unique_ptr<T> object, Type type) {
  PyObject* result = QZPy::NewPointerObject(object.get(), TypeOf(type), true);
  if (result != nullptr) object.release();
  return result;
}

// A class returned by value: an owning heap copy (see OwnedResult).
template <class T>
PyObject* ValueResult(T&& value, Type type) {
  return OwnedResult(std::make_unique<std::decay_t<T>>(std::forward<T>(value)), type);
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

// A file name (argument 1 of the free functions and the stream constructors). The library opens files by their C string, so a
// name with a NUL character would open or create the file named by its first part: such names are
// refused with ValueError.
inline bool FileNameArgument(PyObject* obj, const char* function, std::string* file_name) {
  if (!QZPy::Accept(QZPy::ToText(obj, file_name), function, 1, "std::string const &")) {
    return false;
  }
  if (file_name->find('\0') == std::string::npos) return true;
  PyErr_Format(PyExc_ValueError, "in method '%s', argument 1: embedded null character in file name",
               function);
  return false;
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
