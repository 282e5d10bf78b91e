// The kept target arrays and their reuse.
#include "chem/match/qztargetcache.h"

#include <memory>  // for std::make_unique

namespace QZChem {

QZTargetArrays* QZTargetCache::Find(const QZMolBase& target, uint64_t stamp, uint32_t atomCount) {
  if (stamp == 0 || atomCount > MaxAtoms) return nullptr;
  const auto found = entryOf_.find(&target);
  if (found != entryOf_.end()) {
    Entry& entry = entries_[found->second];
    // The molecule changed since its arrays were built, or Forget zeroed the stamp. The arrays are
    // cleared and reused in place.
    if (entry.stamp != stamp) {
      entry.arrays->Clear(atomCount);
      entry.stamp = stamp;
    }
    return entry.arrays.get();
  }
  uint32_t position = nextReused_;
  if (entries_.size() < Capacity) {
    position = static_cast<uint32_t>(entries_.size());
    entries_.push_back({nullptr, 0, std::make_unique<QZTargetArrays>()});
  } else {
    // The old molecule's key must go before its slot is refilled, or it would lead to another
    // molecule's arrays. The 1025th molecule takes slot 0 and nextReused_ becomes 1; after slot
    // 1023 it wraps to 0.
    entryOf_.erase(entries_[position].target);
    nextReused_ = (position + 1) % Capacity;
  }
  Entry& entry = entries_[position];
  entry.target = &target;
  entry.stamp = stamp;
  entry.arrays->Clear(atomCount);
  entryOf_.emplace(&target, position);
  return entry.arrays.get();
}

void QZTargetCache::Forget(const QZMolBase& target) {
  const auto found = entryOf_.find(&target);
  // Find turns away stamp 0, so the next lookup cannot match and clears the arrays.
  if (found != entryOf_.end()) entries_[found->second].stamp = 0;
}

}  // namespace QZChem
