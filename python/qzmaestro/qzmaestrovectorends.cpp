// Record vectors: the operations at the back (append, pop) and the references to the first and
// last element. An empty vector has no end element: front, back, pop and pop_back raise IndexError.
#include <Python.h>

#include <memory>
#include <stdexcept>
#include <utility>

#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestrovector.h"
#include "python/runtime/qzpyarguments.h"

namespace QZPyMaestro {

namespace {

template <class Record>
using Helpers = VectorHelpers<Record>;

template <class Record>
PyObject* AppendCopy(PyObject* args, VectorOp op) {
  PyObject* argv[2];
  if (!QZPy::UnpackArguments(args, Helpers<Record>::Texts().Name(op), 2, argv)) return nullptr;
  auto* vector = Helpers<Record>::Self(argv[0], op, false);
  if (vector == nullptr) return nullptr;
  const Record* element = Helpers<Record>::Element(argv[1], op, 2);
  if (element == nullptr) return nullptr;
  return Guarded(
      [&] {
        Helpers<Record>::CheckSize(*vector, vector->size(), 1);
        // Copied first: the element may be a reference into this vector, which growth moves.
        Record value(*element);
        const Record* old_data = vector->data();
        vector->push_back(std::move(value));
        Helpers<Record>::Retire(*vector, old_data, vector->size() - 1);
        return QZPy::None();
      },
      ContainerErrors::None);
}

// Removes the last element; `keep` hands it back as a new owning record object first.
template <class Record>
PyObject* RemoveLast(PyObject* arg, VectorOp op, bool keep) {
  auto* vector = Helpers<Record>::Self(arg, op, false);
  if (vector == nullptr) return nullptr;
  return Guarded(
      [&]() -> PyObject* {
        if (vector->empty()) throw std::out_of_range("pop from empty container");
        PyObject* result =
            keep ? OwnedResult(std::make_unique<Record>(vector->back()),
                               RecordTypes<Record>::element)
                 : QZPy::None();
        if (result == nullptr) return nullptr;
        vector->pop_back();
        Helpers<Record>::Retire(*vector, vector->data(), vector->size());
        return result;
      },
      ContainerErrors::OutOfRangeAsIndex);
}

template <class Record>
PyObject* EndElement(PyObject* arg, VectorOp op, bool last) {
  auto* vector = Helpers<Record>::Self(arg, op, true);
  if (vector == nullptr) return nullptr;
  return Guarded(
      [&] {
        if (vector->empty()) {
          throw std::out_of_range(last ? "back of empty container" : "front of empty container");
        }
        return Helpers<Record>::ElementReference(arg, vector, last ? vector->size() - 1 : 0);
      },
      ContainerErrors::OutOfRangeAsIndex);
}

}  // namespace

template <class Record>
PyObject* VectorEndFunctions<Record>::Append(PyObject* /*module*/, PyObject* args) {
  return AppendCopy<Record>(args, VectorOp::Append);
}

template <class Record>
PyObject* VectorEndFunctions<Record>::PushBack(PyObject* /*module*/, PyObject* args) {
  return AppendCopy<Record>(args, VectorOp::PushBack);
}

template <class Record>
PyObject* VectorEndFunctions<Record>::Pop(PyObject* /*module*/, PyObject* arg) {
  return RemoveLast<Record>(arg, VectorOp::Pop, true);
}

template <class Record>
PyObject* VectorEndFunctions<Record>::PopBack(PyObject* /*module*/, PyObject* arg) {
  return RemoveLast<Record>(arg, VectorOp::PopBack, false);
}

template <class Record>
PyObject* VectorEndFunctions<Record>::Front(PyObject* /*module*/, PyObject* arg) {
  return EndElement<Record>(arg, VectorOp::Front, false);
}

template <class Record>
PyObject* VectorEndFunctions<Record>::Back(PyObject* /*module*/, PyObject* arg) {
  return EndElement<Record>(arg, VectorOp::Back, true);
}

template struct VectorEndFunctions<QZMaestro::MaestroAtom>;
template struct VectorEndFunctions<QZMaestro::MaestroBond>;

}  // namespace QZPyMaestro
