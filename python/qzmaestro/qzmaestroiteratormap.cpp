// Positions in the string map. A position is the key of its entry (or the end) and is located
// again with a key search at every use, so a position whose entry was erased raises IndexError
// instead of reaching freed memory, and it is valid again once an entry of that key is back.
#include <new>
#include <stdexcept>
#include <utility>

#include "python/qzmaestro/qzmaestroiterator.h"
#include "python/runtime/qzpyarguments.h"
#include "python/runtime/qzpyruntime.h"

namespace QZPyMaestro {

namespace {

bool RaiseStop() {
  PyErr_SetNone(PyExc_StopIteration);
  return false;
}

// Returns a new (key, value) tuple, or null if a text or the tuple cannot be made. PyTuple_Pack
// takes its own references, so both locals are released whether or not packing worked.
PyObject* PairResult(const std::string& key, const std::string& value) {
  PyObject* first = QZPy::FromText(key);
  if (first == nullptr) return nullptr;
  PyObject* second = QZPy::FromText(value);
  if (second == nullptr) {
    Py_DECREF(first);
    return nullptr;
  }
  PyObject* pair = PyTuple_Pack(2, first, second);
  Py_DECREF(first);
  Py_DECREF(second);
  return pair;
}

}  // namespace

// Both limits are fixed here. A reverse position is stored one entry above the one it reads, so
// its end is the key of the first entry: with keys a, b, c a walk from the end stores end, c, b,
// reads c, b, a, and stops at a. An empty map gives the end marker in both directions.
MapIterator::MapIterator(PyObject* container, StringMap* map, Position position, bool reverse,
                         bool bounded, MapElement element)
    : swig::SwigPyIterator(container),
      map_(map),
      position_(position),
      reverse_(reverse),
      bounded_(bounded),
      first_(position),
      end_(reverse ? PositionOf(*map, map->begin()) : Position{true, {}}),
      element_(element) {}

// The end is marked by a flag and not by a special key, so an entry whose key is the empty string
// stays distinct from it.
MapIterator::Position MapIterator::PositionOf(const StringMap& map,
                                              StringMap::const_iterator where) {
  if (where == map.end()) return Position{true, {}};
  return Position{false, where->first};
}

// The stored pointer is only compared here, not followed: the container must still convert to the
// same map before the other methods may use it.
StringMap* MapIterator::LiveMap() const {
  void* pointer = nullptr;
  if (!QZPy::ConvertPointer(container(), TypeOf(Type::StringStringMap), &pointer) ||
      pointer != map_) {
    PyErr_SetString(PyExc_RuntimeError, "the map of this iterator no longer exists");
    return nullptr;
  }
  return map_;
}

// An end position needs no search, so removing entries does not invalidate it. On failure a Python
// exception is set and `where` must not be used.
bool MapIterator::Locate(StringMap** map, StringMap::iterator* where) const {
  *map = LiveMap();
  if (*map == nullptr) return false;
  if (position_.at_end) {
    *where = (*map)->end();
    return true;
  }
  *where = (*map)->find(position_.key);
  if (*where != (*map)->end()) return true;
  PyErr_SetString(PyExc_IndexError, "the map entry at this iterator position was removed");
  return false;
}

PyObject* MapIterator::value() const {
  StringMap* map = nullptr;
  StringMap::iterator where;
  if (!Locate(&map, &where)) return nullptr;
  // A reverse position reads the entry before its stored position.
  const bool outside = reverse_ ? where == map->begin() : where == map->end();
  // The map's edge guards the access below; the stored limit matters only for bounded iterators.
  if (outside || (bounded_ && position_ == end_)) return RaiseStop(), nullptr;
  // The begin check above makes this decrement valid; from the end it lands on the last entry.
  if (reverse_) --where;
  switch (element_) {
    case MapElement::Key:
      return QZPy::FromText(where->first);
    case MapElement::Value:
      return QZPy::FromText(where->second);
    case MapElement::Pair:
      break;
  }
  return PairResult(where->first, where->second);
}

// Moves by one entry, or sets an exception and leaves the position where it was.
bool MapIterator::Step(bool forward) {
  StringMap* map = nullptr;
  StringMap::iterator where;
  if (!Locate(&map, &where)) return false;
  if (bounded_ && position_ == (forward ? end_ : first_)) return RaiseStop();
  // A forward step climbs the keys on a forward iterator and descends on a reverse one; a backward
  // step does the opposite.
  const bool up = forward != reverse_;
  if (up ? where == map->end() : where == map->begin()) return RaiseStop();
  if (up) {
    ++where;
  } else {
    --where;
  }
  // Storing the position copies its key, which can run out of memory.
  try {
    position_ = PositionOf(*map, where);
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
    return false;
  }
  return true;
}

// Steps taken before a failure are kept: if the third of five is refused, the iterator stays two
// further on. With n of 0 the map is not even checked.
swig::SwigPyIterator* MapIterator::incr(std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (!Step(true)) return nullptr;
  }
  return this;
}

swig::SwigPyIterator* MapIterator::decr(std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (!Step(false)) return nullptr;
  }
  return this;
}

// Direction must match because equal stored positions read different entries: at b, forward reads
// b and reverse reads the entry before it.
const MapIterator* MapIterator::SameKind(const swig::SwigPyIterator& other) const {
  const auto* same = dynamic_cast<const MapIterator*>(&other);
  if (same == nullptr || same->reverse_ != reverse_) throw std::invalid_argument("bad iterator type");
  return same;
}

// Counts by walking, so the cost grows with the gap and the result is not negative. With keys a,
// b, c, forward from a to c is 2, while c to a runs into the end and raises ValueError.
// PositionRefused is thrown with the Python exception already set.
std::ptrdiff_t MapIterator::distance(const swig::SwigPyIterator& other) const {
  const MapIterator* same = SameKind(other);
  if (same->map_ != map_) {
    PyErr_SetString(PyExc_ValueError, "the two iterators belong to different maps");
    throw PositionRefused{};
  }
  StringMap* map = nullptr;
  StringMap::iterator from;
  StringMap::iterator to;
  if (!Locate(&map, &from) || !same->Locate(&map, &to)) throw PositionRefused{};
  // Forward steps of a reverse position move towards the first entry.
  std::ptrdiff_t steps = 0;
  while (from != to) {
    if (reverse_ ? from == map->begin() : from == map->end()) {
      PyErr_SetString(PyExc_ValueError,
                      "the other iterator cannot be reached by forward steps from this one");
      throw PositionRefused{};
    }
    if (reverse_) {
      --from;
    } else {
      ++from;
    }
    ++steps;
  }
  return steps;
}

// Compares stored keys without a search, so it also answers for removed entries. Different maps
// give false, but another direction or iterator type throws.
bool MapIterator::equal(const swig::SwigPyIterator& other) const {
  const MapIterator* same = SameKind(other);
  return same->map_ == map_ && same->position_ == position_;
}

swig::SwigPyIterator* MapIterator::copy() const { return new MapIterator(*this); }

PyObject* NewMapIterator(StringMap* map, PyObject* container, StringMap::const_iterator where,
                         bool reverse, bool bounded, MapElement element) {
  return OwningIteratorObject(new MapIterator(container, map, MapIterator::PositionOf(*map, where),
                                              reverse, bounded, element));
}

bool IsForwardMapPosition(PyObject* obj) {
  const auto* position = dynamic_cast<const MapIterator*>(IteratorOf(obj));
  return position != nullptr && !position->reverse();
}

// A vanished map is reported before a foreign one. `where` may already be written when an unwanted
// end is refused, so use it only after true.
bool ForwardMapEntry(PyObject* obj, StringMap* map, bool allow_end, StringMap::iterator* where) {
  const auto* position = dynamic_cast<const MapIterator*>(IteratorOf(obj));
  if (position == nullptr || position->reverse()) {
    PyErr_SetString(PyExc_TypeError, "expected a forward position of the map");
    return false;
  }
  if (position->LiveMap() == nullptr) return false;
  if (position->map() != map) {
    PyErr_SetString(PyExc_ValueError, "the position belongs to another map");
    return false;
  }
  StringMap* live = nullptr;
  if (!position->Locate(&live, where)) return false;
  if (!allow_end && *where == map->end()) {
    PyErr_SetString(PyExc_IndexError, "the position is the end of the map, not an entry");
    return false;
  }
  return true;
}

}  // namespace QZPyMaestro
