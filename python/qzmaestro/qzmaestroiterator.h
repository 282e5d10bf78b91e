// The native iterator objects behind the Python class SwigPyIterator: positions in the record
// vectors and in the string map, bounded (Python iteration over a whole container) or bare
// (positions taken and returned by container methods), and the functions the container modules
// use to make them and to read positions back.
//
// Every iterator keeps a reference to the Python object of its container and finds the native
// container through it at each use, so no position outlives its container. A vector position is
// an index checked against the current size; a map position is the key of its entry (or the end),
// located again at each use, so erasing the entry leaves the position refusing use instead of
// dangling.
#ifndef QZ_PYTHON_QZMAESTRO_QZMAESTROITERATOR_H
#define QZ_PYTHON_QZMAESTRO_QZMAESTROITERATOR_H

#include <Python.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "maestro/qzmaestrorecords.h"  // for MaestroAtom, MaestroBond
#include "python/qzmaestro/qzmaestrotypes.h"

namespace swig {

// The abstract iterator; the virtual operations are in this order on purpose (one layout for every
// module built on the runtime). value, incr and decr return null with a Python error set on
// failure; distance and equal throw std::invalid_argument for iterators of another kind, and
// QZPyMaestro::PositionRefused (Python error already set) for a position that cannot be used.
class SwigPyIterator {
 public:
  SwigPyIterator& operator=(const SwigPyIterator&) = delete;
  // Releases the container reference; runs with the interpreter lock held.
  virtual ~SwigPyIterator();
  virtual PyObject* value() const = 0;
  virtual SwigPyIterator* incr(std::size_t n = 1) = 0;
  // Default: StopIteration for every n.
  virtual SwigPyIterator* decr(std::size_t n = 1);
  // Default: std::invalid_argument "operation not supported".
  virtual std::ptrdiff_t distance(const SwigPyIterator& other) const;
  virtual bool equal(const SwigPyIterator& other) const;
  virtual SwigPyIterator* copy() const = 0;

  // The Python object of the container (borrowed).
  PyObject* container() const { return container_; }

 protected:
  // Takes a new reference to container (not null).
  explicit SwigPyIterator(PyObject* container);
  SwigPyIterator(const SwigPyIterator& other);

 private:
  PyObject* container_;
};

}  // namespace swig

namespace QZPyMaestro {

// Thrown by distance and equal when a position check has already set the Python error.
struct PositionRefused {};

// The record type behind a vector position and the descriptors of its element and its vector.
template <class Record>
struct RecordTypes;
template <>
struct RecordTypes<QZMaestro::MaestroAtom> {
  static constexpr Type element = Type::MaestroAtom;
  static constexpr Type vector = Type::MaestroAtomVector;
};
template <>
struct RecordTypes<QZMaestro::MaestroBond> {
  static constexpr Type element = Type::MaestroBond;
  static constexpr Type vector = Type::MaestroBondVector;
};

// A position in a vector of records. The stored index runs 0..size; a reverse position designates
// the element before its stored index (rbegin stores size, rend stores 0) and steps the other way.
// A bounded iterator also stops at the ends of the stored range [first, end) it was made with.
// The element form is a new owning copy of the record.
template <class Record>
class VectorIterator final : public swig::SwigPyIterator {
 public:
  using Vector = std::vector<Record>;
  VectorIterator(PyObject* container, Vector* vector, std::size_t index, bool reverse,
                 bool bounded);

  PyObject* value() const override;
  swig::SwigPyIterator* incr(std::size_t n) override;
  swig::SwigPyIterator* decr(std::size_t n) override;
  std::ptrdiff_t distance(const swig::SwigPyIterator& other) const override;
  bool equal(const swig::SwigPyIterator& other) const override;
  swig::SwigPyIterator* copy() const override;

  bool reverse() const { return reverse_; }
  std::size_t index() const { return index_; }
  const Vector* vector() const { return vector_; }
  // The vector, found again through the container object; null with a Python error set when the
  // container object holds no vector or another one than this position was made in.
  Vector* LiveVector() const;

 private:
  // One step in the iterator's own direction (forward true) or back; false with an error set.
  bool Step(bool forward);
  const VectorIterator* SameKind(const swig::SwigPyIterator& other) const;

  Vector* vector_;
  std::size_t index_;
  bool reverse_;
  bool bounded_;
  std::size_t first_;  // the range, in stored indices, when bounded
  std::size_t end_;
};

// What a map position reads as.
enum class MapElement { Pair, Key, Value };

using StringMap = std::map<std::string, std::string>;

// A position in a string map: the key of its entry, or the end. A reverse position designates the
// entry before its stored position (rbegin stores the end, rend the first entry).
class MapIterator final : public swig::SwigPyIterator {
 public:
  struct Position {
    bool at_end;
    std::string key;  // when not at_end
    bool operator==(const Position& other) const {
      return at_end == other.at_end && (at_end || key == other.key);
    }
  };

  MapIterator(PyObject* container, StringMap* map, Position position, bool reverse,
              bool bounded, MapElement element);

  PyObject* value() const override;
  swig::SwigPyIterator* incr(std::size_t n) override;
  swig::SwigPyIterator* decr(std::size_t n) override;
  std::ptrdiff_t distance(const swig::SwigPyIterator& other) const override;
  bool equal(const swig::SwigPyIterator& other) const override;
  swig::SwigPyIterator* copy() const override;

  bool reverse() const { return reverse_; }
  const StringMap* map() const { return map_; }
  // The map, found again through the container object, or null with a Python error set.
  StringMap* LiveMap() const;
  // The entry of the stored position in the live map (map->end() for the end), or false with a
  // Python error set when the container is gone or the entry was removed.
  bool Locate(StringMap** map, StringMap::iterator* where) const;

  static Position PositionOf(const StringMap& map, StringMap::const_iterator where);

 private:
  bool Step(bool forward);
  const MapIterator* SameKind(const swig::SwigPyIterator& other) const;

  StringMap* map_;
  Position position_;
  bool reverse_;
  bool bounded_;
  Position first_;  // the range when bounded
  Position end_;
  MapElement element_;
};

// The iterator behind obj (a SwigPyIterator proxy or wrapper), or null (no error set).
swig::SwigPyIterator* IteratorOf(PyObject* obj);

// Hands iterator to a new owning SwigPyIterator proxy; on failure (null, Python error set) the
// iterator is destroyed.
PyObject* OwningIteratorObject(swig::SwigPyIterator* iterator);

// A new owning SwigPyIterator proxy at stored index `index` of vector, or null with a Python error
// set. container is the Python object of the vector (a new reference is kept by the iterator,
// bounded or bare). A bounded iterator ranges over the whole vector as it is now.
template <class Record>
PyObject* NewVectorIterator(std::vector<Record>* vector, PyObject* container, std::size_t index,
                            bool reverse, bool bounded);

// Overload test: obj is a SwigPyIterator holding a forward position in a vector of Record.
template <class Record>
bool IsForwardVectorPosition(PyObject* obj);

// The index of the forward position obj in `vector`, checked: ValueError when the position is of
// another vector, IndexError when its index is beyond the vector's size (stale) or, unless
// allow_end, is the end itself. obj must have passed IsForwardVectorPosition<Record>. Returns false
// with the Python error set.
template <class Record>
bool ForwardVectorIndex(PyObject* obj, const std::vector<Record>* vector, bool allow_end,
                        std::size_t* index);

// A new owning SwigPyIterator proxy at `where` in map (the map of the Python object container),
// or null with a Python error set.
PyObject* NewMapIterator(StringMap* map, PyObject* container, StringMap::const_iterator where,
                         bool reverse, bool bounded, MapElement element);

// Overload test: obj is a SwigPyIterator holding a forward map position.
bool IsForwardMapPosition(PyObject* obj);

// The entry of the forward map position obj in `map`, checked: ValueError for a position of
// another map, IndexError for a removed entry or, unless allow_end, the end. obj must have passed
// IsForwardMapPosition. Returns false with the Python error set.
bool ForwardMapEntry(PyObject* obj, StringMap* map, bool allow_end, StringMap::iterator* where);

extern template PyObject* NewVectorIterator<QZMaestro::MaestroAtom>(
    std::vector<QZMaestro::MaestroAtom>*, PyObject*, std::size_t, bool, bool);
extern template PyObject* NewVectorIterator<QZMaestro::MaestroBond>(
    std::vector<QZMaestro::MaestroBond>*, PyObject*, std::size_t, bool, bool);
extern template bool IsForwardVectorPosition<QZMaestro::MaestroAtom>(PyObject*);
extern template bool IsForwardVectorPosition<QZMaestro::MaestroBond>(PyObject*);
extern template bool ForwardVectorIndex<QZMaestro::MaestroAtom>(
    PyObject*, const std::vector<QZMaestro::MaestroAtom>*, bool, std::size_t*);
extern template bool ForwardVectorIndex<QZMaestro::MaestroBond>(
    PyObject*, const std::vector<QZMaestro::MaestroBond>*, bool, std::size_t*);

}  // namespace QZPyMaestro

#endif
