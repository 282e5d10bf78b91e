#include "chem/match/qzatomsettable.h"

#include <algorithm>  // for std::equal, std::max

namespace QZChem {

namespace {

constexpr uint32_t FirstSlots = 16;

}  // namespace

void QZAtomSetTable::Reset(uint32_t width) {
  width_ = width;
  count_ = 0;
  sets_.clear();
  slots_.clear();
}

uint64_t QZAtomSetTable::Hash(const uint32_t* set) const {
  uint64_t hash = 0x9e3779b97f4a7c15ULL;
  for (uint32_t i = 0; i < width_; ++i) {
    hash = (hash ^ set[i]) * 0xff51afd7ed558ccdULL;
    hash ^= hash >> 32;
  }
  return hash;
}

bool QZAtomSetTable::Equal(uint32_t stored, const uint32_t* set) const {
  const uint32_t* begin = sets_.data() + static_cast<size_t>(stored) * width_;
  return std::equal(begin, begin + width_, set);
}

// Doubles the slots (at least FirstSlots) and places every stored set again; the storage kept from
// earlier sets makes this allocate only past the largest table so far.
void QZAtomSetTable::Grow() {
  slots_.assign(std::max<size_t>(FirstSlots, slots_.size() * 2), 0);
  const size_t mask = slots_.size() - 1;
  for (uint32_t stored = 0; stored < count_; ++stored) {
    size_t slot = Hash(sets_.data() + static_cast<size_t>(stored) * width_) & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = stored + 1;
  }
}

bool QZAtomSetTable::Insert(const uint32_t* set) {
  // At most half the slots are taken, so every probe meets an empty slot.
  if (2 * (static_cast<size_t>(count_) + 1) > slots_.size()) Grow();
  const size_t mask = slots_.size() - 1;
  size_t slot = Hash(set) & mask;
  for (; slots_[slot] != 0; slot = (slot + 1) & mask) {
    if (Equal(slots_[slot] - 1, set)) return false;
  }
  slots_[slot] = ++count_;
  sets_.insert(sets_.end(), set, set + width_);
  return true;
}

}  // namespace QZChem
