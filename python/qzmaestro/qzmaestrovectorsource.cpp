// Source arguments of the record vectors (the copy constructor and slice assignment): a vector
// object, or any iterable of records. The items of an iterable are read once, at the overload
// check, into a list; the conversion copies from that list, so a one-shot iterator (a generator)
// gives its items rather than the nothing a second iteration would find.
#include <Python.h>

#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestrovector.h"
#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpyruntime.h"

namespace QZPyMaestro {

template <class Record>
VectorSource<Record>::VectorSource(PyObject* obj) : obj_(obj), items_(nullptr) {
  if (obj == Py_None || QZPy::CheckPointer(obj, TypeOf(RecordTypes<Record>::vector))) {
    passes_ = true;
    return;
  }
  PyObject* iterator = PyObject_GetIter(obj);
  items_ = iterator == nullptr ? nullptr : PyList_New(0);
  if (items_ == nullptr) {
    Py_XDECREF(iterator);
    PyErr_Clear();
    return;
  }
  // Reading stops at the first item that is no record, so a long iterable of other things is
  // refused without being read to its end.
  passes_ = true;
  while (PyObject* item = PyIter_Next(iterator)) {
    passes_ = QZPy::CheckPointer(item, TypeOf(RecordTypes<Record>::element)) &&
              PyList_Append(items_, item) == 0;
    Py_DECREF(item);
    if (!passes_) break;
  }
  Py_DECREF(iterator);
  if (PyErr_Occurred()) {
    PyErr_Clear();
    passes_ = false;
  }
}

template <class Record>
VectorSource<Record>::~VectorSource() {
  Py_XDECREF(items_);
}

template <class Record>
const typename VectorSource<Record>::Vector* VectorSource<Record>::Convert(
    const char* function, int argn, const char* type_text, Vector* temporary) {
  if (obj_ == Py_None) return QZPy::RaiseNullReference(function, argn, type_text), nullptr;
  if (items_ == nullptr) {
    return ReferenceArgument<Vector>(obj_, RecordTypes<Record>::vector, function, argn, type_text);
  }
  const Py_ssize_t size = PyList_Size(items_);
  temporary->reserve(static_cast<std::size_t>(size));
  for (Py_ssize_t i = 0; i < size; ++i) {
    void* pointer = nullptr;
    if (!QZPy::ConvertPointer(PyList_GetItem(items_, i), TypeOf(RecordTypes<Record>::element),
                              &pointer) ||
        pointer == nullptr) {
      return QZPy::RaiseArgumentError(PyExc_TypeError, function, argn, type_text), nullptr;
    }
    temporary->push_back(*static_cast<const Record*>(pointer));
  }
  return temporary;
}

template class VectorSource<QZMaestro::MaestroAtom>;
template class VectorSource<QZMaestro::MaestroBond>;

}  // namespace QZPyMaestro
