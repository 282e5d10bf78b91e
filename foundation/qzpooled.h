// QZPooled: the base that makes a class take its objects from a pool size class, by giving it
// class-specific operator new and delete that go to QZPoolAlloc.
#ifndef QZ_FOUNDATION_QZPOOLED_H
#define QZ_FOUNDATION_QZPOOLED_H

#include <cstddef>  // for size_t, std::max_align_t
#include <new>      // for operator new, operator delete

#include "foundation/qzmempool.h"  // for QZSystem::QZPoolAlloc

namespace QZSystem {

// Use as `class QZEmptyIter : public QZIterBase<T>, public QZPooled<QZEmptyIter<T>, 8>`. The class
// must fit its size class, which is checked where an object is made. A derived class that is larger
// inherits these operators; its objects come from the general heap, told apart by the size the
// compiler passes (the dynamic type's size when the destructor is virtual, as deletion through a
// base pointer requires anyway). Arrays use the general heap.
template <class Pooled, size_t CellSize>
class QZPooled {
 public:
  static void* operator new(size_t size) {
    static_assert(sizeof(Pooled) <= CellSize, "the class does not fit its pool size class");
    static_assert(alignof(Pooled) <= alignof(std::max_align_t) && CellSize % alignof(Pooled) == 0,
                  "cells of this size class are not aligned for the class");
    return size <= CellSize ? QZPoolAlloc<CellSize>::Allocate() : ::operator new(size);
  }

  static void operator delete(void* object, size_t size) {
    if (size <= CellSize) {
      QZPoolAlloc<CellSize>::Free(object);
    } else {
      ::operator delete(object);
    }
  }

 protected:
  QZPooled() = default;
  ~QZPooled() = default;
};

}  // namespace QZSystem

#endif
