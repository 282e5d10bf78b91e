// The record vectors MaestroAtomVector and MaestroBondVector: one implementation over the record
// type. This header holds what the vector files share: the names and type texts of each class,
// the module functions (defined in the qzmaestrovector*.cpp files, instantiated for both records),
// argument and source conversion, and the retirement of element references whose element moved.
#ifndef QZ_PYTHON_QZMAESTRO_QZMAESTROVECTOR_H
#define QZ_PYTHON_QZMAESTRO_QZMAESTROVECTOR_H

#include <Python.h>

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "maestro/qzmaestrorecords.h"          // for MaestroAtom, MaestroBond
#include "python/qzmaestro/qzmaestroguard.h"
#include "python/qzmaestro/qzmaestroiterator.h"  // for RecordTypes
#include "python/qzmaestro/qzmaestrotypes.h"
#include "python/qzmaestro/qzmaestroclassfunctions.h"  // for OwnedResult

namespace QZPyMaestro {

// The operations of a vector class, in the order of its method table.
enum class VectorOp : std::size_t {
  New, Delete, Iterator, Bool, Len, DelItem, GetItem, SetItem, Pop, Append, Empty, Size, Swap,
  Begin, End, RBegin, REnd, Clear, GetAllocator, PopBack, Erase, PushBack, Front, Back, Assign,
  Resize, Insert, Reserve, Capacity, Register, Init, Count
};

// Every text of one vector class, built from its record's name ("MaestroAtom").
struct VectorTexts {
  explicit VectorTexts(const std::string& record);
  const char* Name(VectorOp op) const { return names[static_cast<std::size_t>(op)].c_str(); }

  std::array<std::string, static_cast<std::size_t>(VectorOp::Count)> names;
  // Argument type texts.
  std::string const_self;    // "std::vector< QZMaestro::MaestroAtom > const *"
  std::string self;          // "std::vector< QZMaestro::MaestroAtom > *"
  std::string index;         // "...::difference_type"
  std::string count;         // "...::size_type"
  std::string element;       // "...::value_type const &"
  std::string source;        // "std::vector< QZMaestro::MaestroAtom > const &"
  std::string slice_source;  // with the allocator spelt out
  std::string other;         // "std::vector< QZMaestro::MaestroAtom > &"
  std::string position;      // "...::iterator"
  // Overload prototype lines, in the order the messages list them.
  std::array<std::string, 4> new_prototypes;
  std::array<std::string, 2> getitem_prototypes;
  std::array<std::string, 2> delitem_prototypes;
  std::array<std::string, 3> setitem_prototypes;
  std::array<std::string, 2> erase_prototypes;
  std::array<std::string, 2> insert_prototypes;
  std::array<std::string, 2> resize_prototypes;
};

template <class Record>
struct VectorRecord;
template <>
struct VectorRecord<QZMaestro::MaestroAtom> {
  static constexpr const char* name = "MaestroAtom";
  static constexpr Type allocator = Type::AtomAllocator;
};
template <>
struct VectorRecord<QZMaestro::MaestroBond> {
  static constexpr const char* name = "MaestroBond";
  static constexpr Type allocator = Type::BondAllocator;
};

template <class Record>
const VectorTexts& TextsOf() {
  static const VectorTexts texts(VectorRecord<Record>::name);
  return texts;
}

// Element references (views of single elements) handed out by __getitem__, front and back are
// remembered per vector, so that an operation which moves or destroys elements can null the views
// of those elements: a retired view then refuses use with the null-reference message instead of
// reaching moved or freed memory. Views of elements in [first, last) are kept.
void RememberElementView(const void* vector, PyObject* view);
void RetireElementViews(const void* vector, const void* first, const void* last);
// Code outside the vector functions that replaces a record's vector wholesale (assigning a record's
// atoms, filling a record) calls this for the vector it replaced.
inline void RetireAllElementViews(const void* vector) {
  RetireElementViews(vector, nullptr, nullptr);
}

// A source argument read once: a vector object is used in place; any other iterable is read into
// a list at the overload check (so a generator is read only once) and converted from that list.
template <class Record>
class VectorSource {
 public:
  using Vector = std::vector<Record>;
  explicit VectorSource(PyObject* obj);
  ~VectorSource();
  VectorSource(const VectorSource&) = delete;
  VectorSource& operator=(const VectorSource&) = delete;

  // The overload check: None, a vector, or an iterable whose items are all records or None.
  bool Passes() const { return passes_; }
  // The conversion: the vector itself, or a copy of the items in *temporary; None is refused as a
  // null reference, any other item with the argument message. Null with the Python error set.
  // May throw std::bad_alloc (callers run it inside their guard).
  const Vector* Convert(const char* function, int argn, const char* type_text, Vector* temporary);

 private:
  PyObject* obj_;    // borrowed
  PyObject* items_;  // the items read at the check (new reference), or null
  bool passes_ = false;
};

// The module functions of one vector class, grouped by the file that defines them (each file
// instantiates its group for both records); `module` is unused by all of them.

// Construction, destruction, size and capacity, whole-contents operations
// (qzmaestrovectorsize.cpp).
template <class Record>
struct VectorSizeFunctions {
  using Vector = std::vector<Record>;
  static PyObject* New(PyObject* module, PyObject* args);
  static PyObject* Delete(PyObject* module, PyObject* arg);
  static PyObject* Register(PyObject* module, PyObject* arg);
  static PyObject* Len(PyObject* module, PyObject* arg);
  static PyObject* Size(PyObject* module, PyObject* arg);
  static PyObject* Bool(PyObject* module, PyObject* arg);
  static PyObject* Empty(PyObject* module, PyObject* arg);
  static PyObject* Capacity(PyObject* module, PyObject* arg);
  static PyObject* Reserve(PyObject* module, PyObject* args);
  static PyObject* Resize(PyObject* module, PyObject* args);
  static PyObject* Assign(PyObject* module, PyObject* args);
  static PyObject* Clear(PyObject* module, PyObject* arg);
  static PyObject* Swap(PyObject* module, PyObject* args);
  static PyObject* GetAllocator(PyObject* module, PyObject* arg);
};

// Elements at the back and the front (qzmaestrovectorends.cpp).
template <class Record>
struct VectorEndFunctions {
  static PyObject* Append(PyObject* module, PyObject* args);
  static PyObject* PushBack(PyObject* module, PyObject* args);
  static PyObject* Pop(PyObject* module, PyObject* arg);
  static PyObject* PopBack(PyObject* module, PyObject* arg);
  static PyObject* Front(PyObject* module, PyObject* arg);
  static PyObject* Back(PyObject* module, PyObject* arg);
};

// Indices and slices (qzmaestrovectoritems.cpp).
template <class Record>
struct VectorItemFunctions {
  static PyObject* GetItem(PyObject* module, PyObject* args);
  static PyObject* SetItem(PyObject* module, PyObject* args);
  static PyObject* DelItem(PyObject* module, PyObject* args);
};

// Positions (qzmaestrovectorpositions.cpp).
template <class Record>
struct VectorPositionFunctions {
  static PyObject* Iterator(PyObject* module, PyObject* arg);
  static PyObject* Begin(PyObject* module, PyObject* arg);
  static PyObject* End(PyObject* module, PyObject* arg);
  static PyObject* RBegin(PyObject* module, PyObject* arg);
  static PyObject* REnd(PyObject* module, PyObject* arg);
  static PyObject* Insert(PyObject* module, PyObject* args);
  static PyObject* Erase(PyObject* module, PyObject* args);
};

// Helpers of the vector functions (qzmaestrovectorcommon.cpp).
template <class Record>
struct VectorHelpers {
  using Vector = std::vector<Record>;
  static const VectorTexts& Texts() { return TextsOf<Record>(); }
  // Argument 1; read_only picks the "const *" text.
  static Vector* Self(PyObject* obj, VectorOp op, bool read_only);
  // An element parameter (argument argn): a record object, None refused as a null reference.
  static const Record* Element(PyObject* obj, VectorOp op, int argn);
  static bool IsElement(PyObject* obj);
  // A count parameter that raises (TypeError / OverflowError).
  static bool Count(PyObject* obj, VectorOp op, int argn, std::size_t* count);
  // The view of element index, keeping container (the vector's Python object) alive through
  // "__swig_container".
  static PyObject* ElementReference(PyObject* container, Vector* vector, std::size_t index);
  // Throws std::length_error "vector too long" unless the vector can hold kept + added elements.
  static void CheckSize(const Vector& vector, std::size_t kept, std::size_t added);
  // After an operation that may have moved elements: the first `stable` elements stayed in place
  // unless the storage moved from old_data.
  static void Retire(const Vector& vector, const Record* old_data, std::size_t stable);
};

}  // namespace QZPyMaestro

#endif
