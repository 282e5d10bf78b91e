// QZHasIdx<T>: the predicate that picks the atom, bond or conformer with one index.
#ifndef QZ_CHEM_MODEL_QZHASIDX_H
#define QZ_CHEM_MODEL_QZHASIDX_H

#include <cstdint>  // for uint32_t

#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate

namespace QZChem {

// T is any element with GetIdx(); indices change at the molecule's Sweep, so a kept predicate may
// then pick another element.
template <class T>
class QZHasIdx final : public QZSystem::QZUnaryPredicate<T> {
 public:
  explicit QZHasIdx(uint32_t index) : index_(index) {}

  bool operator()(const T& element) const override { return element.GetIdx() == index_; }
  QZHasIdx* CreateCopy() const override { return new QZHasIdx(*this); }

 private:
  uint32_t index_;
};

}  // namespace QZChem

#endif
