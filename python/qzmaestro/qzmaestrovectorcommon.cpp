// What the record-vector functions share: the vector and element arguments, counts, element
// references, the size limit and the retirement of moved element references.
#include <Python.h>

#include <algorithm>
#include <stdexcept>

#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestrovector.h"
#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpyruntime.h"

namespace QZPyMaestro {

// The read_only flag changes only the type text used in an argument message; the returned pointer
// is mutable either way, so read-only callers must keep to reading by themselves.
template <class Record>
typename VectorHelpers<Record>::Vector* VectorHelpers<Record>::Self(PyObject* obj, VectorOp op,
                                                                    bool read_only) {
  const VectorTexts& texts = Texts();
  return SelfArgument<Vector>(obj, RecordTypes<Record>::vector, texts.Name(op),
                              (read_only ? texts.const_self : texts.self).c_str());
}

template <class Record>
const Record* VectorHelpers<Record>::Element(PyObject* obj, VectorOp op, int argn) {
  return ReferenceArgument<Record>(obj, RecordTypes<Record>::element, Texts().Name(op), argn,
                                   Texts().element.c_str());
}

template <class Record>
bool VectorHelpers<Record>::IsElement(PyObject* obj) {
  return IsReference(obj, RecordTypes<Record>::element);
}

template <class Record>
bool VectorHelpers<Record>::Count(PyObject* obj, VectorOp op, int argn, std::size_t* count) {
  return QZPy::Accept(QZPy::ToSize(obj, count), Texts().Name(op), argn, Texts().count.c_str());
}

template <class Record>
PyObject* VectorHelpers<Record>::ElementReference(PyObject* container, Vector* vector,
                                                  std::size_t index) {
  // operator[] does not check index, so the caller must have made sure that it is below the size,
  // as EndElement does with its empty test and ReadIndex with Normalised.
  PyObject* view =
      QZPy::NewPointerObject(&(*vector)[index], TypeOf(RecordTypes<Record>::element), false);
  if (view == nullptr) return nullptr;
  if (PyObject_SetAttr(view, QZPy::ContainerName(), container) < 0) {
    Py_DECREF(view);
    return nullptr;
  }
  // Remembered only once the container attribute is set, so a view dropped on the error path above
  // is never registered.
  RememberElementView(vector, view);
  return view;
}

template <class Record>
void VectorHelpers<Record>::CheckSize(const Vector& vector, std::size_t kept, std::size_t added) {
  // Written as a subtraction because kept + added could wrap around. With a max_size of 100, kept
  // 98 and added 3, 3 > 2 throws; the min keeps the subtraction from going below zero.
  if (added > vector.max_size() - std::min(kept, vector.max_size())) {
    throw std::length_error("vector too long");
  }
}

template <class Record>
void VectorHelpers<Record>::Retire(const Vector& vector, const Record* old_data,
                                   std::size_t stable) {
  // old_data must be read before the operation that may reallocate. Appending to 5 elements within
  // capacity passes stable 5 and keeps the views of 0 to 4; if the storage moved, kept is 0 and
  // the empty range retires every view.
  const std::size_t kept = vector.data() == old_data ? std::min(stable, vector.size()) : 0;
  RetireElementViews(&vector, vector.data(), vector.data() + kept);
}

template struct VectorHelpers<QZMaestro::MaestroAtom>;
template struct VectorHelpers<QZMaestro::MaestroBond>;

}  // namespace QZPyMaestro
