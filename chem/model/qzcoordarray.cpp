// QZCoordArray: the capacity rule and the reallocations of the coordinate array.
#include "chem/model/qzcoordarray.h"

#include <algorithm>  // for std::fill, std::max
#include <cstdlib>    // for std::malloc, std::realloc
#include <new>        // for std::bad_alloc

namespace QZChem {

namespace {

// A block of capacity triples in place of values (null for none), keeping its first ones; the
// allocator's failure is the one operator new reports.
float* Reallocated(float* values, uint32_t capacity) {
  void* block = std::realloc(values, size_t{capacity} * 3 * sizeof(float));
  if (!block) throw std::bad_alloc();
  return static_cast<float*>(block);
}

}  // namespace

uint32_t QZCoordArray::CapacityFor(uint32_t atomCount) {
  if (atomCount > 160) return 2 * atomCount;
  const uint32_t roundedDown = atomCount / 32 * 32;
  return roundedDown + (atomCount % 32 == 0 ? 64 : 32);
}

void QZCoordArray::GrowToHold(uint32_t index, uint32_t atomCount) {
  if (index < capacity_) return;
  Reserve(std::max(CapacityFor(atomCount), index + 1));
}

void QZCoordArray::Reserve(uint32_t count) {
  if (count <= capacity_) return;
  float* grown = Reallocated(values_.get(), count);
  // On success realloc has taken the old block: the pointer is handed over, not freed.
  values_.release();
  values_.reset(grown);
  capacity_ = count;
}

void QZCoordArray::Replace(uint32_t capacity) {
  Free();
  if (capacity == 0) return;
  values_.reset(Reallocated(nullptr, capacity));
  capacity_ = capacity;
}

void QZCoordArray::Free() {
  values_.reset();
  capacity_ = 0;
  filled_ = 0;
}

void QZCoordArray::ZeroUpTo(uint32_t index) {
  float* values = values_.get();
  std::fill(values + size_t{filled_} * 3, values + size_t{index} * 3, 0.0f);
}

}  // namespace QZChem
