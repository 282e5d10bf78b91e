// The pool behind the ring walks: one free list of arrays per thread, each array as long as the
// largest molecule the thread has walked.
#include "chem/model/qzringbreadthfirst.h"

#include "chem/model/qzatombase.h"      // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"      // for QZChem::QZBondBase
#include "foundation/qziterhandle.h"    // for QZSystem::QZIterHandle
#include "foundation/qzspareobjects.h"  // for QZSystem::QZSpareObjects

namespace QZChem {

namespace {

// Lends each breadth-first walk a set of arrays indexed by atom index and takes it back when the
// walk object ends. Between walks every depth entry is Unreached, and the touched list restores
// that without a pass over the whole array. Labels are not reset, so one has meaning only after
// the current walk has set it.
thread_local QZSystem::QZSpareObjects<QZRingBreadthFirst::Arrays> freeArrays;

}  // namespace

QZRingBreadthFirst::QZRingBreadthFirst(uint32_t maxAtomIdx) : maxAtomIdx_(maxAtomIdx) {
  arrays_ = freeArrays.Take();
  if (!arrays_) arrays_ = new Arrays;
  // The arrays only grow, so a small molecule may use the front of longer ones; Knows therefore
  // tests against maxAtomIdx_, not the array size.
  if (arrays_->depth.size() < maxAtomIdx) {
    arrays_->depth.resize(maxAtomIdx, Unreached);
    arrays_->label.resize(maxAtomIdx, 0);
  }
}

QZRingBreadthFirst::~QZRingBreadthFirst() {
  for (const uint32_t index : arrays_->touched) arrays_->depth[index] = Unreached;
  arrays_->touched.clear();
  arrays_->queue.clear();
  arrays_->queueIndices.clear();
  freeArrays.Give(arrays_);
}

bool QZRingBreadthFirst::Knows(const QZAtomBase* atom) const {
  return atom && atom->GetIdx() < maxAtomIdx_;
}

uint32_t QZRingBreadthFirst::Depth(const QZAtomBase* atom) const {
  return DepthAt(atom->GetIdx());
}

void QZRingBreadthFirst::SetDepth(const QZAtomBase* atom, uint32_t depth) {
  SetDepthAt(atom->GetIdx(), depth);
}

uint32_t& QZRingBreadthFirst::Label(const QZAtomBase* atom) { return LabelAt(atom->GetIdx()); }

void QZRingBreadthFirst::Enqueue(const QZAtomBase* atom, uint32_t depth) {
  EnqueueAt(atom, atom->GetIdx(), depth);
}

void QZRingBreadthFirst::SetDepthAt(uint32_t index, uint32_t depth) {
  uint32_t& entry = arrays_->depth[index];
  // Listed only on leaving Unreached, so an index whose depth is set twice is still reset once.
  if (entry == Unreached) arrays_->touched.push_back(index);
  entry = depth;
}

void QZRingBreadthFirst::EnqueueAt(const QZAtomBase* atom, uint32_t index, uint32_t depth) {
  SetDepthAt(index, depth);
  arrays_->queue.push_back(atom);
  arrays_->queueIndices.push_back(index);
}

// Depth is set on enqueuing, so an atom reached by two paths is queued once. In a lone
// six-membered ring the depths are 0, 1, 1, 2, 2, 3; with maxDepth 2 the opposite atom stays
// Unreached. The start atom must be non-null and known.
void QZRingBreadthFirst::RunOverRingBonds(const QZAtomBase* start, uint32_t maxDepth) {
  Enqueue(start, 0);
  while (!Empty()) {
    const QZAtomBase* atom = Dequeue();
    const uint32_t depth = Depth(atom);
    if (depth >= maxDepth) continue;
    for (QZSystem::QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      if (!bond->IsInRing()) continue;
      QZAtomBase* far = bond->GetNbr(atom);
      if (Knows(far) && Depth(far) == Unreached) Enqueue(far, depth + 1);
    }
  }
}

}  // namespace QZChem
