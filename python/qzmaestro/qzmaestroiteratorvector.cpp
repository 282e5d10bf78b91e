// Positions in the record vectors. The index is checked against the vector's current size at every
// use: a vector that shrank leaves its positions refusing use (IndexError) rather than reading
// past its elements.
#include <new>
#include <stdexcept>

#include "python/qzmaestro/qzmaestroclassfunctions.h"
#include "python/qzmaestro/qzmaestroiterator.h"
#include "python/runtime/qzpyruntime.h"

namespace QZPyMaestro {

namespace {

bool RaiseStale() {
  PyErr_SetString(PyExc_IndexError,
                  "iterator position lies beyond the end of its vector (the vector has shrunk)");
  return false;
}

bool RaiseStop() {
  PyErr_SetNone(PyExc_StopIteration);
  return false;
}

}  // namespace

// Both limits are taken at creation. A bounded forward iterator over 3 elements stops at index 3
// even if more are appended, while an unbounded one follows the current size. A reverse index is
// one above the element it reads: from 3 it reads 2, 1, 0 and ends at stored index 0.
template <class Record>
VectorIterator<Record>::VectorIterator(PyObject* container, Vector* vector, std::size_t index,
                                       bool reverse, bool bounded)
    : swig::SwigPyIterator(container),
      vector_(vector),
      index_(index),
      reverse_(reverse),
      bounded_(bounded),
      first_(index),
      end_(reverse ? 0 : vector->size()) {}

// Confirms that the container still converts to the stored vector pointer, which is compared but
// not followed. Callers must do this before asking for the size.
template <class Record>
typename VectorIterator<Record>::Vector* VectorIterator<Record>::LiveVector() const {
  void* pointer = nullptr;
  if (!QZPy::ConvertPointer(container(), TypeOf(RecordTypes<Record>::vector), &pointer) ||
      pointer != vector_) {
    PyErr_SetString(PyExc_RuntimeError, "the vector of this iterator no longer exists");
    return nullptr;
  }
  return vector_;
}

template <class Record>
PyObject* VectorIterator<Record>::value() const {
  const Vector* vector = LiveVector();
  if (vector == nullptr) return nullptr;
  const std::size_t size = vector->size();
  // After a shrink from 5 to 3 elements, index 4 is stale and raises IndexError, whereas index 3
  // equals the new size and counts as the ordinary end.
  if (index_ > size) return RaiseStale(), nullptr;
  // A reverse position reads the element before its stored index.
  const bool outside = reverse_ ? index_ == 0 : index_ == size;
  if (outside || (bounded_ && index_ == end_)) return RaiseStop(), nullptr;
  try {
    // The record is copied out of the vector, so the Python result does not point into storage
    // that a later append could reallocate.
    return ValueResult(Record((*vector)[reverse_ ? index_ - 1 : index_]),
                       RecordTypes<Record>::element);
  } catch (const std::bad_alloc&) {
    return PyErr_NoMemory();
  }
}

// Moves the index by one, or sets an exception and leaves it unchanged.
template <class Record>
bool VectorIterator<Record>::Step(bool forward) {
  const Vector* vector = LiveVector();
  if (vector == nullptr) return false;
  const std::size_t size = vector->size();
  if (index_ > size) return RaiseStale();
  // A bounded iterator cannot go forward past its end nor back past the index it was created with,
  // even where the vector has elements there.
  if (bounded_ && index_ == (forward ? end_ : first_)) return RaiseStop();
  const bool up = forward != reverse_;
  // Besides ending the walk, this keeps the unsigned index from wrapping below 0 and from passing
  // the size.
  if (up ? index_ == size : index_ == 0) return RaiseStop();
  index_ = up ? index_ + 1 : index_ - 1;
  return true;
}

// Not all or nothing: steps made before a refused one remain in effect.
template <class Record>
swig::SwigPyIterator* VectorIterator<Record>::incr(std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (!Step(true)) return nullptr;
  }
  return this;
}

template <class Record>
swig::SwigPyIterator* VectorIterator<Record>::decr(std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (!Step(false)) return nullptr;
  }
  return this;
}

// A reverse iterator at index 2 reads element 1 and a forward one reads element 2, so positions of
// different directions are not comparable and the mismatch throws.
template <class Record>
const VectorIterator<Record>* VectorIterator<Record>::SameKind(
    const swig::SwigPyIterator& other) const {
  const auto* same = dynamic_cast<const VectorIterator*>(&other);
  if (same == nullptr || same->reverse_ != reverse_) throw std::invalid_argument("bad iterator type");
  return same;
}

// Uses the stored indices alone, without reading the vector, and may be negative. Forward from 5
// to 2 is -3; for reverse iterators the same pair gives 3, since their forward steps lower the
// index.
template <class Record>
std::ptrdiff_t VectorIterator<Record>::distance(const swig::SwigPyIterator& other) const {
  const VectorIterator* same = SameKind(other);
  if (same->vector_ != vector_) {
    PyErr_SetString(PyExc_ValueError, "the two iterators belong to different vectors");
    throw PositionRefused{};
  }
  // Converted to signed before subtracting, because 2 - 5 in std::size_t would wrap to a huge
  // value.
  const auto here = static_cast<std::ptrdiff_t>(index_);
  const auto there = static_cast<std::ptrdiff_t>(same->index_);
  return reverse_ ? here - there : there - here;
}

// Iterators over different vectors are simply unequal; only a different type or direction throws.
template <class Record>
bool VectorIterator<Record>::equal(const swig::SwigPyIterator& other) const {
  const VectorIterator* same = SameKind(other);
  return same->vector_ == vector_ && same->index_ == index_;
}

template <class Record>
swig::SwigPyIterator* VectorIterator<Record>::copy() const {
  return new VectorIterator(*this);
}

template <class Record>
PyObject* NewVectorIterator(std::vector<Record>* vector, PyObject* container, std::size_t index,
                            bool reverse, bool bounded) {
  return OwningIteratorObject(
      new VectorIterator<Record>(container, vector, index, reverse, bounded));
}

// Does not check that the vector still exists; ForwardVectorIndex does that when the position is
// used.
template <class Record>
bool IsForwardVectorPosition(PyObject* obj) {
  const auto* position = dynamic_cast<const VectorIterator<Record>*>(IteratorOf(obj));
  return position != nullptr && !position->reverse();
}

// Turns a Python position into an index of `vector`. `index` is written only on success, and may
// equal the size only when allow_end is set. The order of checks decides the error: wrong type,
// vanished vector, foreign vector, stale index, then unwanted end.
template <class Record>
bool ForwardVectorIndex(PyObject* obj, const std::vector<Record>* vector, bool allow_end,
                        std::size_t* index) {
  const auto* position = dynamic_cast<const VectorIterator<Record>*>(IteratorOf(obj));
  if (position == nullptr || position->reverse()) {
    PyErr_SetString(PyExc_TypeError, "expected a forward position of the vector");
    return false;
  }
  if (position->LiveVector() == nullptr) return false;
  if (position->vector() != vector) {
    PyErr_SetString(PyExc_ValueError, "the position belongs to another vector");
    return false;
  }
  if (position->index() > vector->size()) return RaiseStale();
  if (!allow_end && position->index() == vector->size()) {
    PyErr_SetString(PyExc_IndexError, "the position is the end of the vector, not an element");
    return false;
  }
  *index = position->index();
  return true;
}

// The template bodies exist only in this source file, so other sources can link only against the
// record types instantiated here. A further record type needs its RecordTypes entry, this class
// line and a line for each free function below.
template class VectorIterator<QZMaestro::MaestroAtom>;
template class VectorIterator<QZMaestro::MaestroBond>;
template PyObject* NewVectorIterator<QZMaestro::MaestroAtom>(std::vector<QZMaestro::MaestroAtom>*,
                                                             PyObject*, std::size_t, bool, bool);
template PyObject* NewVectorIterator<QZMaestro::MaestroBond>(std::vector<QZMaestro::MaestroBond>*,
                                                             PyObject*, std::size_t, bool, bool);
template bool IsForwardVectorPosition<QZMaestro::MaestroAtom>(PyObject*);
template bool IsForwardVectorPosition<QZMaestro::MaestroBond>(PyObject*);
template bool ForwardVectorIndex<QZMaestro::MaestroAtom>(
    PyObject*, const std::vector<QZMaestro::MaestroAtom>*, bool, std::size_t*);
template bool ForwardVectorIndex<QZMaestro::MaestroBond>(
    PyObject*, const std::vector<QZMaestro::MaestroBond>*, bool, std::size_t*);

}  // namespace QZPyMaestro
