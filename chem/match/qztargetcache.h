// QZTargetCache: the target arrays of the molecules a thread searched last, each kept under the
// change stamp it was built at, so that a run of searches that visits the same molecules again
// (every pattern of a list over every molecule of a set) builds each molecule's view once.
#ifndef QZ_CHEM_MATCH_QZTARGETCACHE_H
#define QZ_CHEM_MATCH_QZTARGETCACHE_H

#include <cstdint>        // for uint32_t, uint64_t
#include <memory>         // for std::unique_ptr
#include <unordered_map>  // for std::unordered_map
#include <vector>         // for std::vector

#include "chem/match/qzmatchscope.h"  // for QZChem::QZTargetArrays

namespace QZChem {

class QZMolBase;

// A molecule's entry is good while the molecule's change stamp is the one it was built at: the
// arrays hold nothing but what the stamp covers (atoms, bonds, indices and the flags of the test
// words). Molecules without a stamp, and large ones, are not kept. Entries are reused in the
// order they were made, so a thread keeps at most Capacity molecules of at most MaxAtoms atom
// indices each.
class QZTargetCache {
 public:
  static constexpr uint32_t Capacity = 1024;
  static constexpr uint32_t MaxAtoms = 128;

  // The arrays for the target: its entry, cleared for atomCount indices when the stamp moved, or
  // a new one; null for a target that is not kept. Valid until the next Find on the thread.
  QZTargetArrays* Find(const QZMolBase& target, uint64_t stamp, uint32_t atomCount);
  // Drops the target's entry: it changed while searched, so its arrays may mix two states.
  void Forget(const QZMolBase& target);

 private:
  struct Entry {
    const QZMolBase* target = nullptr;
    uint64_t stamp = 0;
    std::unique_ptr<QZTargetArrays> arrays;
  };

  std::vector<Entry> entries_;
  std::unordered_map<const QZMolBase*, uint32_t> entryOf_;
  uint32_t nextReused_ = 0;
};

}  // namespace QZChem

#endif
