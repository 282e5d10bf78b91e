// Record vectors: the iterator over the whole vector, the end positions, and insertion and erasure
// at positions. Every position is checked on use against this very vector: a position of another
// vector raises ValueError, a stale one (beyond the current size) or the end where an element is
// needed IndexError, and a range whose first position lies after its last ValueError.
#include <Python.h>

#include <utility>

#include "python/qzmaestro/qzmaestroiterator.h"
#include "python/qzmaestro/qzmaestrovector.h"
#include "python/runtime/qzpyarguments.h"

namespace QZPyMaestro {

namespace {

template <class Record>
using Helpers = VectorHelpers<Record>;

template <class Record>
PyObject* PositionAt(PyObject* arg, VectorOp op, bool at_end, bool reverse, bool bounded) {
  auto* vector = Helpers<Record>::Self(arg, op, false);
  if (vector == nullptr) return nullptr;
  return Guarded(
      [&] {
        return NewVectorIterator<Record>(vector, arg, at_end ? vector->size() : 0, reverse,
                                         bounded);
      },
      ContainerErrors::None);
}

// insert(position, element) and insert(position, count, element); count null for the first.
template <class Record>
PyObject* InsertAt(PyObject* vector_obj, PyObject* position, PyObject* count_obj,
                   PyObject* element_obj) {
  auto* vector = Helpers<Record>::Self(vector_obj, VectorOp::Insert, false);
  if (vector == nullptr) return nullptr;
  std::size_t index = 0;
  if (!ForwardVectorIndex<Record>(position, vector, true, &index)) return nullptr;
  std::size_t count = 1;
  if (count_obj != nullptr && !Helpers<Record>::Count(count_obj, VectorOp::Insert, 3, &count)) {
    return nullptr;
  }
  const Record* element =
      Helpers<Record>::Element(element_obj, VectorOp::Insert, count_obj == nullptr ? 3 : 4);
  if (element == nullptr) return nullptr;
  return Guarded(
      [&]() -> PyObject* {
        Helpers<Record>::CheckSize(*vector, vector->size(), count);
        // Copied before anything moves: the element may be a reference into this vector.
        const Record value(*element);
        const Record* old_data = vector->data();
        vector->insert(vector->begin() + static_cast<std::ptrdiff_t>(index), count, value);
        Helpers<Record>::Retire(*vector, old_data, index);
        if (count_obj != nullptr) return QZPy::None();
        return NewVectorIterator<Record>(vector, vector_obj, index, false, false);
      },
      ContainerErrors::None);
}

// erase(position) (last null) and erase(first, last).
template <class Record>
PyObject* EraseAt(PyObject* vector_obj, PyObject* first_obj, PyObject* last_obj) {
  auto* vector = Helpers<Record>::Self(vector_obj, VectorOp::Erase, false);
  if (vector == nullptr) return nullptr;
  std::size_t first = 0;
  if (!ForwardVectorIndex<Record>(first_obj, vector, last_obj != nullptr, &first)) return nullptr;
  std::size_t last = first + 1;
  if (last_obj != nullptr) {
    if (!ForwardVectorIndex<Record>(last_obj, vector, true, &last)) return nullptr;
    if (first > last) {
      PyErr_SetString(PyExc_ValueError, "the first position lies after the last");
      return nullptr;
    }
  }
  return Guarded(
      [&] {
        vector->erase(vector->begin() + static_cast<std::ptrdiff_t>(first),
                      vector->begin() + static_cast<std::ptrdiff_t>(last));
        Helpers<Record>::Retire(*vector, vector->data(), first);
        return NewVectorIterator<Record>(vector, vector_obj, first, false, false);
      },
      ContainerErrors::None);
}

}  // namespace

template <class Record>
PyObject* VectorPositionFunctions<Record>::Iterator(PyObject* /*module*/, PyObject* arg) {
  return PositionAt<Record>(arg, VectorOp::Iterator, false, false, true);
}

template <class Record>
PyObject* VectorPositionFunctions<Record>::Begin(PyObject* /*module*/, PyObject* arg) {
  return PositionAt<Record>(arg, VectorOp::Begin, false, false, false);
}

template <class Record>
PyObject* VectorPositionFunctions<Record>::End(PyObject* /*module*/, PyObject* arg) {
  return PositionAt<Record>(arg, VectorOp::End, true, false, false);
}

// A reverse position designates the element before its stored index: rbegin stores the size.
template <class Record>
PyObject* VectorPositionFunctions<Record>::RBegin(PyObject* /*module*/, PyObject* arg) {
  return PositionAt<Record>(arg, VectorOp::RBegin, true, true, false);
}

template <class Record>
PyObject* VectorPositionFunctions<Record>::REnd(PyObject* /*module*/, PyObject* arg) {
  return PositionAt<Record>(arg, VectorOp::REnd, false, true, false);
}

template <class Record>
PyObject* VectorPositionFunctions<Record>::Insert(PyObject* /*module*/, PyObject* args) {
  const VectorTexts& texts = Helpers<Record>::Texts();
  PyObject* argv[4] = {nullptr, nullptr, nullptr, nullptr};
  const Py_ssize_t argc = QZPy::UnpackOverloaded(args, texts.Name(VectorOp::Insert), 4, argv);
  if ((argc == 3 || argc == 4) && VectorSource<Record>(argv[0]).Passes() &&
      IsForwardVectorPosition<Record>(argv[1])) {
    if (argc == 3 && Helpers<Record>::IsElement(argv[2])) {
      return InsertAt<Record>(argv[0], argv[1], nullptr, argv[2]);
    }
    if (argc == 4 && QZPy::IsSize(argv[2]) && Helpers<Record>::IsElement(argv[3])) {
      return InsertAt<Record>(argv[0], argv[1], argv[2], argv[3]);
    }
  }
  const auto& p = texts.insert_prototypes;
  return QZPy::RaiseOverloadError(texts.Name(VectorOp::Insert), {p[0].c_str(), p[1].c_str()});
}

template <class Record>
PyObject* VectorPositionFunctions<Record>::Erase(PyObject* /*module*/, PyObject* args) {
  const VectorTexts& texts = Helpers<Record>::Texts();
  PyObject* argv[3] = {nullptr, nullptr, nullptr};
  const Py_ssize_t argc = QZPy::UnpackOverloaded(args, texts.Name(VectorOp::Erase), 3, argv);
  if ((argc == 2 || argc == 3) && VectorSource<Record>(argv[0]).Passes() &&
      IsForwardVectorPosition<Record>(argv[1]) &&
      (argc == 2 || IsForwardVectorPosition<Record>(argv[2]))) {
    return EraseAt<Record>(argv[0], argv[1], argc == 3 ? argv[2] : nullptr);
  }
  const auto& p = texts.erase_prototypes;
  return QZPy::RaiseOverloadError(texts.Name(VectorOp::Erase), {p[0].c_str(), p[1].c_str()});
}

template struct VectorPositionFunctions<QZMaestro::MaestroAtom>;
template struct VectorPositionFunctions<QZMaestro::MaestroBond>;

}  // namespace QZPyMaestro
