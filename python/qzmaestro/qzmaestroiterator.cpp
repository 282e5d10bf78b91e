/*
 * Ties each iterator's lifetime to its container's Python object, supplies fallbacks for
 * operations an iterator kind does not override, and passes iterators between native code and
 * Python wrappers. Constructors take one container reference and the destructor returns it, which
 * needs the interpreter lock.
 */
#include "python/qzmaestro/qzmaestroiterator.h"

#include <stdexcept>

#include "python/qzmaestro/qzmaestrotypes.h"
#include "python/runtime/qzpyruntime.h"

namespace swig {

SwigPyIterator::SwigPyIterator(PyObject* container) : container_(container) {
  Py_INCREF(container_);
}

SwigPyIterator::SwigPyIterator(const SwigPyIterator& other) : container_(other.container_) {
  Py_INCREF(container_);
}

SwigPyIterator::~SwigPyIterator() { Py_DECREF(container_); }

SwigPyIterator* SwigPyIterator::decr(std::size_t /*n*/) {
  PyErr_SetNone(PyExc_StopIteration);
  return nullptr;
}

std::ptrdiff_t SwigPyIterator::distance(const SwigPyIterator& /*other*/) const {
  throw std::invalid_argument("operation not supported");
}

bool SwigPyIterator::equal(const SwigPyIterator& /*other*/) const {
  throw std::invalid_argument("operation not supported");
}

}  // namespace swig

namespace QZPyMaestro {

swig::SwigPyIterator* IteratorOf(PyObject* obj) {
  void* pointer = nullptr;
  if (!QZPy::ConvertPointer(obj, TypeOf(Type::SwigPyIterator), &pointer)) return nullptr;
  return static_cast<swig::SwigPyIterator*>(pointer);
}

PyObject* OwningIteratorObject(swig::SwigPyIterator* iterator) {
  PyObject* result = QZPy::NewPointerObject(iterator, TypeOf(Type::SwigPyIterator), true);
  // The wrapper takes ownership only on success, so a failed one leaves the iterator to be freed
  // here.
  if (result == nullptr) delete iterator;
  return result;
}

// The virtual destructor lets this base pointer destroy any derived iterator.
void DestroyIterator(void* iterator) { delete static_cast<swig::SwigPyIterator*>(iterator); }

}  // namespace QZPyMaestro
