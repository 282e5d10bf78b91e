// QZCoordArray: the capacity rule and the reallocations of the coordinate array.
#include "chem/model/qzcoordarray.h"

#include <algorithm>  // for std::copy_n, std::fill_n, std::max
#include <utility>    // for std::move

namespace QZChem {

uint32_t QZCoordArray::CapacityFor(uint32_t atomCount) {
  if (atomCount > 160) return 2 * atomCount;
  const uint32_t roundedDown = atomCount / 32 * 32;
  return roundedDown + (atomCount % 32 == 0 ? 64 : 32);
}

void QZCoordArray::GrowToHold(uint32_t index, uint32_t atomCount) {
  if (index < capacity_) return;
  const uint32_t oldCapacity = capacity_;
  std::unique_ptr<float[]> old = std::move(values_);
  Replace(std::max(CapacityFor(atomCount), index + 1));
  if (old) std::copy_n(old.get(), size_t{oldCapacity} * 3, values_.get());
}

void QZCoordArray::Replace(uint32_t capacity) {
  values_.reset(new float[size_t{capacity} * 3]());
  capacity_ = capacity;
}

void QZCoordArray::ZeroAll() {
  if (values_) std::fill_n(values_.get(), size_t{capacity_} * 3, 0.0f);
}

void QZCoordArray::Free() {
  values_.reset();
  capacity_ = 0;
}

}  // namespace QZChem
