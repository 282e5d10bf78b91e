// Sorting the sets tells them apart in n log n, however many alike a symmetric shape finds.
#include "chem/search/screencreators/qzscreenmatchsets.h"

#include <algorithm>  // for std::sort, std::lexicographical_compare
#include <cstddef>    // for ptrdiff_t

namespace QZChem {

void QZScreenMatchSets::Reset(uint32_t width) {
  width_ = width;
  found_ = 0;
  sets_.clear();
}

void QZScreenMatchSets::Add(const uint32_t* atoms) {
  const size_t begin = sets_.size();
  sets_.insert(sets_.end(), atoms, atoms + width_);
  std::sort(sets_.begin() + static_cast<std::ptrdiff_t>(begin), sets_.end());
  ++found_;
}

uint32_t QZScreenMatchSets::CountDistinct() {
  order_.resize(found_);
  for (uint32_t k = 0; k < found_; ++k) order_[k] = k;
  auto less = [this](uint32_t a, uint32_t b) {
    return std::lexicographical_compare(Set(a), Set(a) + width_, Set(b), Set(b) + width_);
  };
  std::sort(order_.begin(), order_.end(), less);
  uint32_t distinct = 0;
  for (uint32_t k = 0; k < found_; ++k) {
    if (k == 0 || less(order_[k - 1], order_[k])) ++distinct;
  }
  return distinct;
}

}  // namespace QZChem
