// QZPooled: the base that makes a class take its objects from a pool size class, by giving it
// class-specific operator new and delete that go to QZPoolAlloc; QZPoolFitting, the same
// operators for a class template whose size class follows from its arguments.
#ifndef QZ_FOUNDATION_QZPOOLED_H
#define QZ_FOUNDATION_QZPOOLED_H

#include <cstddef>  // for size_t, std::max_align_t
#include <new>      // for operator new, operator delete

#include "foundation/qzmempool.h"  // for QZSystem::QZPoolAlloc, QZSystem::QZPoolSizeClassFor

namespace QZSystem {

// Objects of at most CellSize bytes take its cells, larger ones the general heap, told apart by
// the size the compiler passes (the dynamic type's size when the destructor is virtual, as
// deletion through a base pointer requires anyway). A CellSize of 0 sends every object to the
// general heap.
template <size_t CellSize>
struct QZPoolOperators {
  static void* New(size_t size) {
    if constexpr (CellSize == 0) {
      return ::operator new(size);
    } else {
      return size <= CellSize ? QZPoolAlloc<CellSize>::Allocate() : ::operator new(size);
    }
  }

  static void Delete(void* object, size_t size) {
    if constexpr (CellSize == 0) {
      ::operator delete(object);
    } else if (size <= CellSize) {
      QZPoolAlloc<CellSize>::Free(object);
    } else {
      ::operator delete(object);
    }
  }
};

// Use as `class QZEmptyIter : public QZIterBase<T>, public QZPooled<QZEmptyIter<T>, 8>`. The class
// must fit its size class, which is checked where an object is made. A derived class that is larger
// inherits these operators; its objects come from the general heap. Arrays use the general heap.
template <class Pooled, size_t CellSize>
class QZPooled {
 public:
  static void* operator new(size_t size) {
    static_assert(sizeof(Pooled) <= CellSize, "the class does not fit its pool size class");
    static_assert(alignof(Pooled) <= alignof(std::max_align_t) && CellSize % alignof(Pooled) == 0,
                  "cells of this size class are not aligned for the class");
    return QZPoolOperators<CellSize>::New(size);
  }

  static void operator delete(void* object, size_t size) {
    QZPoolOperators<CellSize>::Delete(object, size);
  }

 protected:
  QZPooled() = default;
  ~QZPooled() = default;
};

// For a class template of many sizes (a value of any type with its header): Object takes the cells
// of the smallest size class that holds and aligns it, or the general heap when none does. The
// class declares
//   static void* operator new(size_t size) { return QZPoolFitting<X>::New(size); }
//   static void operator delete(void* p, size_t size) { QZPoolFitting<X>::Delete(p, size); }
// in its body, where it is complete (a base cannot know the size of the class it is part of).
template <class Object>
struct QZPoolFitting
    : QZPoolOperators<QZPoolSizeClassFor(sizeof(Object), alignof(Object))> {
  static_assert(alignof(Object) <= alignof(std::max_align_t),
                "the class needs the aligned operator new");
};

}  // namespace QZSystem

#endif
