// The breadth-first walk over the atoms of one molecule that the ring-size queries share: a
// distance array indexed by atom index and a queue that each atom enters at most once.
#ifndef QZ_CHEM_MODEL_QZRINGBREADTHFIRST_H
#define QZ_CHEM_MODEL_QZRINGBREADTHFIRST_H

#include <algorithm>  // for std::fill_n
#include <cstdint>    // for uint32_t

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"     // for QZSystem::QZScratchArray

namespace QZChem {

class QZRingBreadthFirst {
 public:
  // The depth of an atom not yet met.
  static constexpr uint32_t Unreached = 0xFFFFFFFF;

  explicit QZRingBreadthFirst(uint32_t maxAtomIdx)
      : maxAtomIdx_(maxAtomIdx), depth_(maxAtomIdx), queue_(maxAtomIdx) {
    std::fill_n(depth_.Data(), maxAtomIdx, Unreached);
  }
  QZRingBreadthFirst(const QZRingBreadthFirst&) = delete;
  QZRingBreadthFirst& operator=(const QZRingBreadthFirst&) = delete;

  // False for null and for an atom whose index lies outside the arrays (another molecule's).
  bool Knows(const QZAtomBase* atom) const { return atom && atom->GetIdx() < maxAtomIdx_; }
  uint32_t& Depth(const QZAtomBase* atom) { return depth_[atom->GetIdx()]; }
  uint32_t Depth(const QZAtomBase* atom) const { return depth_[atom->GetIdx()]; }
  void Enqueue(const QZAtomBase* atom, uint32_t depth) {
    Depth(atom) = depth;
    queue_[tail_++] = atom;
  }
  bool Empty() const { return head_ == tail_; }
  const QZAtomBase* Dequeue() { return queue_[head_++]; }
  // How many atoms have entered the queue.
  uint32_t NumQueued() const { return tail_; }

  // The whole walk from start (depth 0) over ring bonds: afterwards every atom joined to start
  // through ring bonds has its bond distance, every other atom stays Unreached.
  void RunOverRingBonds(const QZAtomBase* start) {
    Enqueue(start, 0);
    while (!Empty()) {
      const QZAtomBase* atom = Dequeue();
      for (QZSystem::QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
        if (!bond->IsInRing()) continue;
        QZAtomBase* far = bond->GetNbr(atom);
        if (Knows(far) && Depth(far) == Unreached) Enqueue(far, Depth(atom) + 1);
      }
    }
  }

 private:
  uint32_t maxAtomIdx_;
  QZSystem::QZScratchArray<uint32_t> depth_;
  QZSystem::QZScratchArray<const QZAtomBase*> queue_;
  uint32_t head_ = 0;
  uint32_t tail_ = 0;
};

}  // namespace QZChem

#endif
