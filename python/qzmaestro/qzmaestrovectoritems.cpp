// Record vectors: reading, assigning and deleting by index and by slice. Slices follow Python's
// list rules (the interpreter's own slice unpacking and clamping); index reads hand out element
// references, slice reads new vectors of copies.
#include <Python.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestrovector.h"
#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpyruntime.h"

namespace QZPyMaestro {

namespace {

template <class Record>
using Helpers = VectorHelpers<Record>;

// The positions a slice selects in a vector of n elements: first, first + step, ... (count of
// them). False with the Python error set (step 0, bounds that are no integers).
struct SliceSelection {
  Py_ssize_t first = 0;
  // Read only by a step 1 assignment, and may lie before first; the other users go by count.
  Py_ssize_t stop = 0;
  Py_ssize_t step = 1;
  Py_ssize_t count = 0;
};

// Unpacking yields the bounds as written, and adjusting then clamps them to n and counts the
// positions. For n = 5, [-2:] becomes first 3, stop 5, count 2. Bounds outside the vector are
// therefore no error, unlike a single index.
bool SelectSlice(PyObject* slice, std::size_t n, SliceSelection* selection) {
  if (PySlice_Unpack(slice, &selection->first, &selection->stop, &selection->step) < 0) {
    return false;
  }
  selection->count = PySlice_AdjustIndices(static_cast<Py_ssize_t>(n), &selection->first,
                                           &selection->stop, selection->step);
  return true;
}

// Maps a Python index to a position: with n = 5, -1 gives 4 and -5 gives 0, while 5 and -6 throw.
// An empty vector rejects every index. Call it inside Guarded, which turns the exception into a
// Python error.
std::size_t Normalised(std::ptrdiff_t index, std::size_t n) {
  const auto size = static_cast<std::ptrdiff_t>(n);
  // Compared with -size rather than negated: -index overflows for the most negative index.
  if (index < 0 && index >= -size) return static_cast<std::size_t>(index + size);
  if (index >= 0 && index < size) return static_cast<std::size_t>(index);
  throw std::out_of_range("index out of range");
}

template <class Record>
PyObject* ReadSlice(PyObject* vector_obj, PyObject* slice) {
  // The slice form asks for the non-const type text although it only reads; ReadIndex asks for the
  // const one, so the two overloads differ in their argument messages.
  auto* vector = Helpers<Record>::Self(vector_obj, VectorOp::GetItem, false);
  if (vector == nullptr) return nullptr;
  return Guarded(
      [&]() -> PyObject* {
        SliceSelection s;
        if (!SelectSlice(slice, vector->size(), &s)) return nullptr;
        auto copy = std::make_unique<std::vector<Record>>();
        copy->reserve(static_cast<std::size_t>(s.count));
        // Counting k instead of comparing with stop works for both directions: [::-2] on 5
        // elements has first 4, step -2 and count 3, and reads 4, 2, 0.
        for (Py_ssize_t k = 0; k < s.count; ++k) {
          copy->push_back((*vector)[static_cast<std::size_t>(s.first + k * s.step)]);
        }
        return OwnedResult(std::move(copy), RecordTypes<Record>::vector);
      },
      ContainerErrors::OutOfRangeAndInvalidValue);
}

// Removes the selected positions; the others keep their order. False with the error set.
template <class Record>
bool DeleteSelection(std::vector<Record>* vector, PyObject* slice) {
  SliceSelection s;
  if (!SelectSlice(slice, vector->size(), &s)) return false;
  // The arithmetic below uses count - 1 and needs at least one selected position. Returning here
  // also leaves all views alone, since nothing moves.
  if (s.count == 0) return true;
  // The same positions in ascending order.
  const auto stride = static_cast<std::size_t>(s.step > 0 ? s.step : -s.step);
  // With a negative step the last position visited is the lowest. For [4::-2] on 6 elements, first
  // is 4 and count 3, so low is 4 + 2 * -2 = 0, stride 2 and last_selected 4.
  const auto low =
      static_cast<std::size_t>(s.step > 0 ? s.first : s.first + (s.count - 1) * s.step);
  const std::size_t last_selected = low + static_cast<std::size_t>(s.count - 1) * stride;
  std::size_t kept = low;
  // Survivors are shifted down over the removed slots in one pass. For [1:4:2] on a b c d e,
  // positions 1 and 3 go: c moves to 1, e to 2, and kept ends at 3, where the erase starts.
  // Position low is itself selected, so kept is already behind i at the first move and no element
  // is moved onto itself.
  for (std::size_t i = low; i < vector->size(); ++i) {
    const bool selected = i <= last_selected && (i - low) % stride == 0;
    if (!selected) (*vector)[kept++] = std::move((*vector)[i]);
  }
  const Record* old_data = vector->data();
  vector->erase(vector->begin() + static_cast<std::ptrdiff_t>(kept), vector->end());
  // Elements before low were not touched, so their views stay; from low on, a slot may hold a
  // different element or none, so those views are retired.
  Helpers<Record>::Retire(*vector, old_data, low);
  return true;
}

// The operation is a parameter because __setitem__ with a slice and no value also deletes, and its
// messages must carry that name.
template <class Record>
PyObject* DeleteSlice(PyObject* vector_obj, PyObject* slice, VectorOp op) {
  auto* vector = Helpers<Record>::Self(vector_obj, op, false);
  if (vector == nullptr) return nullptr;
  return Guarded(
      [&]() -> PyObject* { return DeleteSelection(vector, slice) ? QZPy::None() : nullptr; },
      ContainerErrors::OutOfRangeAndInvalidValue);
}

// Replaces the selected positions by the source's elements. The source is read aside when it is
// this very vector, so every element is copied before the storage changes.
template <class Record>
PyObject* AssignSlice(PyObject* vector_obj, PyObject* slice, VectorSource<Record>& source) {
  const VectorTexts& texts = Helpers<Record>::Texts();
  auto* vector = Helpers<Record>::Self(vector_obj, VectorOp::SetItem, false);
  if (vector == nullptr) return nullptr;
  return Guarded(
      [&]() -> PyObject* {
        // Declared outside the conversion because elements may point into it until the last copy
        // is done.
        std::vector<Record> temporary;
        // Converted before the vector is touched, so a refused item leaves the contents as they
        // were.
        const std::vector<Record>* elements = source.Convert(
            texts.Name(VectorOp::SetItem), 3, texts.slice_source.c_str(), &temporary);
        if (elements == nullptr) return nullptr;
        if (elements == vector) {
          temporary = *vector;
          elements = &temporary;
        }
        SliceSelection s;
        if (!SelectSlice(slice, vector->size(), &s)) return nullptr;
        const std::size_t m = elements->size();
        // Every step other than 1, -1 included, needs exactly one source element per selected
        // position: [::2] on 5 elements accepts only 3.
        if (s.step != 1) {
          if (m != static_cast<std::size_t>(s.count)) {
            PyErr_Format(PyExc_ValueError,
                         "attempt to assign sequence of size %lu to extended slice of size %lu",
                         static_cast<unsigned long>(m), static_cast<unsigned long>(s.count));
            return nullptr;
          }
          for (Py_ssize_t k = 0; k < s.count; ++k) {
            (*vector)[static_cast<std::size_t>(s.first + k * s.step)] =
                (*elements)[static_cast<std::size_t>(k)];
          }
          // Each element was overwritten in its own slot and the size is unchanged, so no view
          // needs retiring; existing views now show the new values.
          return QZPy::None();
        }
        const auto a = static_cast<std::size_t>(s.first);
        // A stop before the start selects nothing and makes the assignment an insertion at the
        // start: [4:2] on 6 elements gives a = b = 4.
        const std::size_t b = std::max(a, static_cast<std::size_t>(s.stop));
        const std::size_t r = b - a;
        Helpers<Record>::CheckSize(*vector, vector->size() - r, m);
        const Record* old_data = vector->data();
        // Growing first means that the overwriting and the insert below work in storage that is
        // already large enough. Replacing 2 of 5 elements by 4 reserves 5 - 2 + 4 = 7.
        if (m > r) vector->reserve(vector->size() - r + m);
        const std::size_t overlap = std::min(m, r);
        // The common part is overwritten in place, and only the difference in length is erased or
        // inserted. Assigning 4 elements to [1:3] overwrites 1 and 2 and inserts the other two at
        // 3.
        std::copy(elements->begin(), elements->begin() + overlap, vector->begin() + a);
        if (m < r) {
          // Assigning 1 element to [1:4] overwrites position 1 and erases 2 and 3.
          vector->erase(vector->begin() + a + m, vector->begin() + b);
        } else {
          // Also reached when m equals r; the source range is then empty and nothing is inserted.
          vector->insert(vector->begin() + b, elements->begin() + r, elements->end());
        }
        // An equal-length replacement moves nothing.
        Helpers<Record>::Retire(*vector, old_data, m == r ? vector->size() : a + overlap);
        return QZPy::None();
      },
      ContainerErrors::OutOfRangeAndInvalidValue);
}

template <class Record>
PyObject* ReadIndex(PyObject* vector_obj, PyObject* index_obj) {
  auto* vector = Helpers<Record>::Self(vector_obj, VectorOp::GetItem, true);
  std::ptrdiff_t index = 0;
  if (vector == nullptr || QZPy::ToDifference(index_obj, &index) != QZPy::ArgStatus::Ok) {
    return nullptr;
  }
  return Guarded(
      [&] {
        // Normalised supplies the bounds check that ElementReference does not make. The result
        // refers to the stored element, not to a copy.
        return Helpers<Record>::ElementReference(vector_obj, vector,
                                                 Normalised(index, vector->size()));
      },
      ContainerErrors::OutOfRangeAndInvalidValue);
}

template <class Record>
PyObject* AssignIndex(PyObject* vector_obj, PyObject* index_obj, PyObject* element_obj) {
  auto* vector = Helpers<Record>::Self(vector_obj, VectorOp::SetItem, false);
  std::ptrdiff_t index = 0;
  if (vector == nullptr || QZPy::ToDifference(index_obj, &index) != QZPy::ArgStatus::Ok) {
    return nullptr;
  }
  // Checked before the index is compared with the size, so a None value is reported even when the
  // index is out of range too.
  const Record* element = Helpers<Record>::Element(element_obj, VectorOp::SetItem, 3);
  if (element == nullptr) return nullptr;
  return Guarded(
      [&] {
        // Copy-assignment in place (a record assigned to itself included): nothing moves.
        (*vector)[Normalised(index, vector->size())] = *element;
        return QZPy::None();
      },
      ContainerErrors::OutOfRangeAndInvalidValue);
}

template <class Record>
PyObject* DeleteIndex(PyObject* vector_obj, PyObject* index_obj) {
  auto* vector = Helpers<Record>::Self(vector_obj, VectorOp::DelItem, false);
  std::ptrdiff_t index = 0;
  if (vector == nullptr || QZPy::ToDifference(index_obj, &index) != QZPy::ArgStatus::Ok) {
    return nullptr;
  }
  return Guarded(
      [&] {
        const std::size_t position = Normalised(index, vector->size());
        vector->erase(vector->begin() + static_cast<std::ptrdiff_t>(position));
        // Passing the data pointer read after the erase is enough, because erasing never
        // reallocates. Deleting position 2 of 5 keeps the views of 0 and 1 and retires those of 2,
        // 3 and 4.
        Helpers<Record>::Retire(*vector, vector->data(), position);
        return QZPy::None();
      },
      ContainerErrors::OutOfRangeAndInvalidValue);
}

}  // namespace

template <class Record>
PyObject* VectorItemFunctions<Record>::GetItem(PyObject* /*module*/, PyObject* args) {
  const VectorTexts& texts = Helpers<Record>::Texts();
  PyObject* argv[2] = {nullptr, nullptr};
  const Py_ssize_t argc = QZPy::UnpackOverloaded(args, texts.Name(VectorOp::GetItem), 2, argv);
  // This check only selects the overload and also lets through None and plain iterables of
  // records; Self, called by the chosen helper, decides whether the argument really is a vector.
  if (argc == 2 && VectorSource<Record>(argv[0]).Passes()) {
    if (PySlice_Check(argv[1])) return ReadSlice<Record>(argv[0], argv[1]);
    if (QZPy::IsDifference(argv[1])) return ReadIndex<Record>(argv[0], argv[1]);
  }
  const auto& p = texts.getitem_prototypes;
  return QZPy::RaiseOverloadError(texts.Name(VectorOp::GetItem), {p[0].c_str(), p[1].c_str()});
}

template <class Record>
PyObject* VectorItemFunctions<Record>::DelItem(PyObject* /*module*/, PyObject* args) {
  const VectorTexts& texts = Helpers<Record>::Texts();
  PyObject* argv[2] = {nullptr, nullptr};
  const Py_ssize_t argc = QZPy::UnpackOverloaded(args, texts.Name(VectorOp::DelItem), 2, argv);
  if (argc == 2 && VectorSource<Record>(argv[0]).Passes()) {
    if (PySlice_Check(argv[1])) return DeleteSlice<Record>(argv[0], argv[1], VectorOp::DelItem);
    if (QZPy::IsDifference(argv[1])) return DeleteIndex<Record>(argv[0], argv[1]);
  }
  const auto& p = texts.delitem_prototypes;
  return QZPy::RaiseOverloadError(texts.Name(VectorOp::DelItem), {p[0].c_str(), p[1].c_str()});
}

// Three forms share this entry: a slice without a value deletes, a slice with a source replaces,
// and an integer with a record assigns one element. Whatever fits none of them, such as an integer
// index without a value, ends in the overload error.
template <class Record>
PyObject* VectorItemFunctions<Record>::SetItem(PyObject* /*module*/, PyObject* args) {
  const VectorTexts& texts = Helpers<Record>::Texts();
  PyObject* argv[3] = {nullptr, nullptr, nullptr};
  const Py_ssize_t argc = QZPy::UnpackOverloaded(args, texts.Name(VectorOp::SetItem), 3, argv);
  if ((argc == 2 || argc == 3) && VectorSource<Record>(argv[0]).Passes()) {
    const bool slice = PySlice_Check(argv[1]) != 0;
    if (argc == 2 && slice) return DeleteSlice<Record>(argv[0], argv[1], VectorOp::SetItem);
    if (argc == 3 && slice) {
      // The same source object serves the check and the conversion; building a second one from
      // argv[2] would find a generator already used up.
      VectorSource<Record> source(argv[2]);
      if (source.Passes()) return AssignSlice<Record>(argv[0], argv[1], source);
    }
    if (argc == 3 && QZPy::IsDifference(argv[1]) && Helpers<Record>::IsElement(argv[2])) {
      return AssignIndex<Record>(argv[0], argv[1], argv[2]);
    }
  }
  const auto& p = texts.setitem_prototypes;
  return QZPy::RaiseOverloadError(texts.Name(VectorOp::SetItem),
                                  {p[0].c_str(), p[1].c_str(), p[2].c_str()});
}

// The member bodies are visible only in this file, so both records must be instantiated here for
// the method tables to link.
template struct VectorItemFunctions<QZMaestro::MaestroAtom>;
template struct VectorItemFunctions<QZMaestro::MaestroBond>;

}  // namespace QZPyMaestro
