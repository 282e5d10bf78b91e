// What the five reader and writer classes share: the move constructor that hands an open file from
// one Python object to a new one.
#ifndef QZ_PYTHON_QZMAESTRO_QZMAESTROSTREAMOBJECTS_H
#define QZ_PYTHON_QZMAESTRO_QZMAESTROSTREAMOBJECTS_H

#include <Python.h>

#include <memory>
#include <string>
#include <utility>

#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestroguard.h"
#include "python/qzmaestro/qzmaestrotypes.h"
#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpyruntime.h"

namespace QZPyMaestro {

// The move constructor new_<C>(src): src must own its object; it is emptied before anything else
// can fail, so a second move from it is refused, and the object taken from it is destroyed on every
// path, also when the move itself throws.
template <class T>
PyObject* MoveConstruct(PyObject* source, Type type, const char* function,
                        const char* rvalue_text) {
  void* pointer = nullptr;
  switch (QZPy::ReleasePointer(source, TypeOf(type), &pointer)) {
    case QZPy::ReleaseResult::NotConvertible:
      return QZPy::RaiseArgumentError(PyExc_TypeError, function, 1, rvalue_text);
    case QZPy::ReleaseResult::NotOwned: {
      const std::string message = std::string("in method '") + function +
                                  "', cannot release ownership as memory is not owned for "
                                  "argument 1 of type '" +
                                  rvalue_text + "'";
      PyErr_SetString(PyExc_RuntimeError, message.c_str());
      return nullptr;
    }
    case QZPy::ReleaseResult::Released:
      break;
  }
  if (pointer == nullptr) return QZPy::RaiseNullReference(function, 1, rvalue_text);
  std::unique_ptr<T> emptied(static_cast<T*>(pointer));
  return Guarded([&]() -> PyObject* {
    auto moved = std::make_unique<T>(std::move(*emptied));
    emptied.reset();
    return NewOwnedWrapper(std::move(moved), type);
  });
}

}  // namespace QZPyMaestro

#endif
