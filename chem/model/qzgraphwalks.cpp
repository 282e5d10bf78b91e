// Breadth-first walks with per-atom mark and parent arrays indexed by atom index.
#include "chem/model/qzgraphwalks.h"

#include <algorithm>  // for std::fill_n
#include <cstdint>    // for uint32_t
#include <deque>      // for std::deque
#include <memory>     // for std::make_unique
#include <utility>    // for std::move
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "foundation/qzitercache.h"   // for QZSystem::QZVectorPtrCacheIter, QZDequePtrCacheIter
#include "foundation/qziterempty.h"   // for QZSystem::QZEmptyIter
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"     // for QZSystem::QZScratchArray

namespace QZChem {

using QZSystem::QZIterBase;
using QZSystem::QZIterHandle;
using QZSystem::QZScratchArray;

namespace {

// The size of the index arrays for a walk over atoms of one molecule; 0 when the atoms are not all
// of one molecule or an index lies outside it, so that no array is ever read out of bounds.
uint32_t SharedMaxAtomIdx(const QZAtomBase* a, const QZAtomBase* b) {
  const QZMolBase* mol = a->GetParent();
  if (!mol || mol != b->GetParent()) return 0;
  const uint32_t maxAtomIdx = mol->GetMaxAtomIdx();
  return a->GetIdx() < maxAtomIdx && b->GetIdx() < maxAtomIdx ? maxAtomIdx : 0;
}

}  // namespace

QZIterBase<QZAtomBase>* QZGetAtomsBeyondBond(const QZAtomBase* first, QZAtomBase* second) {
  std::vector<QZAtomBase*> beyond;
  const uint32_t maxAtomIdx = first && second ? SharedMaxAtomIdx(first, second) : 0;
  if (maxAtomIdx == 0) return new QZSystem::QZVectorPtrCacheIter<QZAtomBase>(std::move(beyond));
  QZScratchArray<unsigned char> marked(maxAtomIdx);
  std::fill_n(marked.Data(), maxAtomIdx, 0);
  marked[first->GetIdx()] = 1;
  marked[second->GetIdx()] = 1;
  beyond.reserve(35);
  beyond.push_back(second);
  for (size_t next = 0; next < beyond.size(); ++next) {
    const QZAtomBase* atom = beyond[next];
    for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      QZAtomBase* far = bond->GetNbr(atom);
      if (!far || far->GetIdx() >= maxAtomIdx || marked[far->GetIdx()]) continue;
      marked[far->GetIdx()] = 1;
      beyond.push_back(far);
    }
  }
  return new QZSystem::QZVectorPtrCacheIter<QZAtomBase>(std::move(beyond));
}

QZIterBase<QZAtomBase>* QZAtomPathBetween(QZAtomBase* from, QZAtomBase* to,
                                         const QZSystem::QZUnaryPredicate<QZBondBase>& excluded) {
  const uint32_t maxAtomIdx = from && to ? SharedMaxAtomIdx(from, to) : 0;
  if (maxAtomIdx == 0) return new QZSystem::QZEmptyIter<QZAtomBase>;
  // parent[i] is the atom from which the walk first reached atom i; from is its own parent.
  QZScratchArray<QZAtomBase*> parent(maxAtomIdx);
  std::fill_n(parent.Data(), maxAtomIdx, nullptr);
  QZScratchArray<QZAtomBase*> queue(maxAtomIdx);
  uint32_t head = 0;
  uint32_t tail = 0;
  parent[from->GetIdx()] = from;
  queue[tail++] = from;
  while (head < tail) {
    QZAtomBase* atom = queue[head++];
    if (atom == to) {
      auto path = std::make_unique<std::deque<QZAtomBase*>>();
      for (QZAtomBase* step = to;; step = parent[step->GetIdx()]) {
        path->push_front(step);
        if (step == from) break;
      }
      return new QZSystem::QZDequePtrCacheIter<QZAtomBase>(path.release(), true);
    }
    for (QZIterHandle<QZAtomBase> neighbour(atom->GetAtoms()); neighbour; ++neighbour) {
      QZAtomBase* far = *neighbour;
      if (far->GetIdx() >= maxAtomIdx || parent[far->GetIdx()]) continue;
      // With two bonds to one neighbour the first decides, as the neighbour walk meets it twice.
      const QZBondBase* bond = atom->GetBond(far);
      if (!bond || excluded(*bond)) continue;
      parent[far->GetIdx()] = atom;
      queue[tail++] = far;
    }
  }
  return new QZSystem::QZEmptyIter<QZAtomBase>;
}

}  // namespace QZChem
