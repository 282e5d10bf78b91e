// Sorting the keys tells the sets apart in n log n, however many alike a symmetric shape finds.
// A key of atom bits is built without sorting the set, and compares in a word or a few; past
// MaxBitWords words the bits would cost more than the set's own atoms, so a large molecule keeps
// those, sorted, and a key stays as long as its set.
#include "chem/search/screencreators/qzscreenmatchsets.h"

#include <algorithm>  // for std::sort, std::lexicographical_compare
#include <cstddef>    // for ptrdiff_t

namespace QZChem {

namespace {

constexpr uint32_t MaxBitWords = 4;

}  // namespace

void QZScreenMatchSets::Reset(uint32_t width, uint32_t range) {
  width_ = width;
  const uint32_t bitWords = (range + 63) / 64;
  asBits_ = bitWords <= MaxBitWords;
  keyWords_ = asBits_ ? std::max(bitWords, 1u) : width;
  found_ = 0;
  keys_.clear();
}

void QZScreenMatchSets::Add(const uint32_t* atoms) {
  if (asBits_) {
    uint64_t key[MaxBitWords] = {};
    for (uint32_t k = 0; k < width_; ++k) key[atoms[k] / 64] |= uint64_t{1} << (atoms[k] % 64);
    for (uint32_t word = 0; word < keyWords_; ++word) keys_.push_back(key[word]);
  } else {
    const size_t begin = keys_.size();
    keys_.insert(keys_.end(), atoms, atoms + width_);
    std::sort(keys_.begin() + static_cast<std::ptrdiff_t>(begin), keys_.end());
  }
  ++found_;
}

uint32_t QZScreenMatchSets::CountDistinct() {
  if (keyWords_ == 1) {
    std::sort(keys_.begin(), keys_.end());
    uint32_t distinct = 0;
    for (size_t k = 0; k < keys_.size(); ++k) {
      if (k == 0 || keys_[k - 1] != keys_[k]) ++distinct;
    }
    return distinct;
  }
  order_.resize(found_);
  for (uint32_t k = 0; k < found_; ++k) order_[k] = k;
  auto less = [this](uint32_t a, uint32_t b) {
    return std::lexicographical_compare(Key(a), Key(a) + keyWords_, Key(b), Key(b) + keyWords_);
  };
  std::sort(order_.begin(), order_.end(), less);
  uint32_t distinct = 0;
  for (uint32_t k = 0; k < found_; ++k) {
    if (k == 0 || less(order_[k - 1], order_[k])) ++distinct;
  }
  return distinct;
}

}  // namespace QZChem
