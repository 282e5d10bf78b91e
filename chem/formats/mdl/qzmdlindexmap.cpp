/*
 * Looks numbers up by arithmetic while they arrive as 1, 2, 3 at positions 0, 1, 2, and in map_
 * from the first Add that breaks either sequence until Clear.
 */
#include "chem/formats/mdl/qzmdlindexmap.h"

namespace QZChem {

bool QZMDLIndexMap::Contains(uint32_t number) const {
  if (number == 0) return false;
  return mapped_ ? map_.count(number) != 0 : number <= last_;
}

bool QZMDLIndexMap::Add(uint32_t number, uint32_t position) {
  if (number == 0 || Contains(number)) return false;
  if (!mapped_) {
    if (number == last_ + 1 && position == last_) {
      last_ = number;
      return true;
    }
    for (uint32_t k = 0; k < last_; ++k) map_.emplace(k + 1, k);
    mapped_ = true;
  }
  map_.emplace(number, position);
  return true;
}

uint32_t QZMDLIndexMap::Find(uint32_t number) const {
  // Number 0 would wrap to 4294967295, so Contains must have said yes first.
  if (!mapped_) return number - 1;
  const auto found = map_.find(number);
  return found == map_.end() ? 0 : found->second;
}

void QZMDLIndexMap::Clear() {
  last_ = 0;
  mapped_ = false;
  map_.clear();
}

}  // namespace QZChem
