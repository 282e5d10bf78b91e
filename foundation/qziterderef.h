// The mapping iterator kinds: they yield, for each element of another iterator or of a borrowed
// vector of pointers, the result of a functor (for example the atom across each bond).
#ifndef QZ_FOUNDATION_QZITERDEREF_H
#define QZ_FOUNDATION_QZITERDEREF_H

#include <cstddef>      // for size_t
#include <cstdint>      // for uint32_t
#include <type_traits>  // for std::remove_pointer_t
#include <vector>       // for std::vector

#include "foundation/qziter.h"         // for QZSystem::QZIterBase
#include "foundation/qziterindexed.h"  // for QZSystem::QZIndexedIter
#include "foundation/qziterwrap.h"     // for QZSystem::QZWrappingIter
#include "foundation/qzpooled.h"       // for QZSystem::QZPooled

namespace QZSystem {

// F is a concrete functor class from a pointer to a pointer (a QZUnaryFunction<S*,T*,1,1>), held by
// value with whatever datum it has.
template <class F>
using QZDerefSource = std::remove_pointer_t<typename F::Argument>;
template <class F>
using QZDerefTarget = std::remove_pointer_t<typename F::Result>;

// Owns its inner iterator; every move goes to it. A functor without a datum (just its virtual
// table) makes a 24-byte iterator, one that holds an atom a 32-byte one.
template <class F>
class QZDerefPtrIter final : public QZWrappingIter<QZDerefTarget<F>, QZDerefSource<F>>,
                             public QZPooled<QZDerefPtrIter<F>, (sizeof(F) <= 8 ? 24 : 32)> {
 public:
  using Wrapping = QZWrappingIter<QZDerefTarget<F>, QZDerefSource<F>>;

  QZDerefPtrIter(QZIterBase<QZDerefSource<F>>* inner, const F& functor)
      : Wrapping(inner), functor_(functor) {}

  QZIterBase<QZDerefTarget<F>>* CreateCopy() const override { return new QZDerefPtrIter(*this); }
  QZDerefTarget<F>* operator*() const override { return functor_(this->GetInner().Current()); }

 private:
  F functor_;
};

// Walks a borrowed vector of source pointers by index and yields F of each. Vector is any
// container of source pointers with size() and operator[], a std::vector unless named.
template <class F, class Vector = std::vector<QZDerefSource<F>*>>
class QZDerefVectorPtrIter final
    : public QZIndexedIter<QZDerefTarget<F>, QZDerefVectorPtrIter<F, Vector>>,
      public QZPooled<QZDerefVectorPtrIter<F, Vector>, 40> {
 public:
  QZDerefVectorPtrIter(const Vector* vector, const F& functor)
      : functor_(functor), vector_(vector) {}

 private:
  friend class QZIndexedIter<QZDerefTarget<F>, QZDerefVectorPtrIter>;
  size_t Size() const { return vector_ ? vector_->size() : 0; }
  QZDerefTarget<F>* At(uint32_t index) const { return functor_((*vector_)[index]); }

  F functor_;
  const Vector* vector_;
};

}  // namespace QZSystem

#endif
