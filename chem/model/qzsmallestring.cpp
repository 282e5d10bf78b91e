// Smallest rings by breadth-first search over ring bonds. A depth-first search that re-walks an
// atom whenever it meets it at a smaller depth gives the same sizes but can take exponential time
// on large fused systems (fullerenes, cages, a protein whose disulfide bridges join long
// macrocycles); the breadth-first forms below touch each atom and bond at most once per query and
// stop as soon as no shorter ring can follow.
#include "chem/model/qzsmallestring.h"

#include <algorithm>  // for std::min
#include <limits>     // for std::numeric_limits

#include "chem/model/qzatombase.h"          // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"          // for QZChem::QZBondBase
#include "chem/model/qzlivewalks.h"         // for QZChem::QZForEachLiveBond
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase
#include "chem/model/qzringbreadthfirst.h"  // for QZChem::QZRingBreadthFirst
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

constexpr uint32_t Unreached = QZRingBreadthFirst::Unreached;
constexpr uint32_t NoRing = std::numeric_limits<uint32_t>::max();

thread_local QZSmallestRingMemo* currentSmallestRingMemo = nullptr;

// Shortest cycle through atom: a breadth-first tree from the atom, each atom labelled with the
// neighbour of the start (its branch) that it descends from. A ring bond x-y between two branches
// closes the cycle start..x-y..start of depth(x) + depth(y) + 1 atoms, and the shortest ring
// through the start has such a bond at the point where its two sides change branch, so the
// smallest such sum is the answer. Bonds back to the start itself are two-atom cycles at most.
// Each atom's index is read once where it is met and queued with it: a search asks this of every
// ring atom of a molecule new to it, and every read is a virtual call.
uint32_t ShortestCycleThroughAtom(const QZAtomBase* start, uint32_t maxAtomIdx) {
  QZRingBreadthFirst search(maxAtomIdx);
  if (!search.Knows(start)) return NoRing;
  search.SetDepth(start, 0);
  QZForEachLiveBond(*start, [&](const QZBondBase* bond) {
    if (!bond->IsInRing()) return;
    const QZAtomBase* far = bond->GetNbr(start);
    const uint32_t farIndex = far ? far->GetIdx() : UINT32_MAX;
    if (farIndex >= maxAtomIdx || search.DepthAt(farIndex) != Unreached) return;
    search.EnqueueAt(far, farIndex, 1);
    search.LabelAt(farIndex) = farIndex;
  });
  uint32_t best = NoRing;
  while (!search.Empty()) {
    uint32_t index = 0;
    const QZAtomBase* atom = search.Dequeue(index);
    const uint32_t depth = search.DepthAt(index);
    // Every bond still to be seen joins an atom of this depth or deeper to one of at least one
    // less, so no ring found from here on has fewer than 2 * depth atoms.
    if (best != NoRing && 2 * depth >= best) break;
    const uint32_t label = search.LabelAt(index);
    QZForEachLiveBond(*atom, [&](const QZBondBase* bond) {
      if (!bond->IsInRing()) return;
      const QZAtomBase* far = bond->GetNbr(atom);
      if (!far || far == start) return;
      const uint32_t farIndex = far->GetIdx();
      if (farIndex >= maxAtomIdx) return;
      const uint32_t farDepth = search.DepthAt(farIndex);
      if (farDepth == Unreached) {
        search.EnqueueAt(far, farIndex, depth + 1);
        search.LabelAt(farIndex) = label;
      } else if (search.LabelAt(farIndex) != label) {
        best = std::min(best, depth + farDepth + 1);
      }
    });
  }
  return best;
}

// Shortest cycle through the bond begin-end: the shortest path of ring bonds from end back to begin
// that does not pass begin on the way and does not use a bond joining end and begin directly.
// Atoms leave the queue by depth, so the first one found next to begin closes the smallest ring.
uint32_t ShortestCycleThroughBond(const QZBondBase* ringBond, uint32_t maxAtomIdx) {
  QZAtomBase* begin = ringBond->GetBgn();
  QZAtomBase* end = ringBond->GetEnd();
  QZRingBreadthFirst search(maxAtomIdx);
  if (!search.Knows(begin) || !search.Knows(end) || begin == end) return NoRing;
  search.SetDepth(begin, 0);
  search.Enqueue(end, 1);
  while (!search.Empty()) {
    const QZAtomBase* atom = search.Dequeue();
    const uint32_t depth = search.Depth(atom);
    for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      if (*bond == ringBond || !bond->IsInRing()) continue;
      QZAtomBase* far = bond->GetNbr(atom);
      if (far == begin) {
        if (atom != end) return depth + 1;
      } else if (search.Knows(far) && search.Depth(far) == Unreached) {
        search.Enqueue(far, depth + 1);
      }
    }
  }
  return NoRing;
}

// A ring claimed by the flags but not closed by the ring bonds reads as the largest possible one.
uint32_t ClampToMolecule(uint32_t size, const QZMolBase* mol) {
  const uint32_t numAtoms = mol ? mol->NumAtoms() : 0;
  return size == NoRing ? numAtoms : std::min(size, numAtoms);
}

}  // namespace

uint32_t QZAtomGetSmallestRingSize(const QZAtomBase* atom) {
  if (!atom || !atom->IsInRing() || !atom->GetParent()) return 0;
  QZMolBase* mol = atom->GetParent();
  uint32_t* kept = nullptr;
  const QZSmallestRingMemo* memo = currentSmallestRingMemo;
  if (memo && memo->mol_ == mol) {
    std::vector<uint32_t>& sizes = *memo->sizes_;
    if (sizes.size() != mol->GetMaxAtomIdx()) sizes.assign(mol->GetMaxAtomIdx(), 0);
    if (atom->GetIdx() < sizes.size()) kept = &sizes[atom->GetIdx()];
    if (kept && *kept != 0) return *kept - 1;
  }
  const uint32_t size = ClampToMolecule(ShortestCycleThroughAtom(atom, mol->GetMaxAtomIdx()), mol);
  if (kept) *kept = size + 1;
  return size;
}

QZSmallestRingMemo::QZSmallestRingMemo(const QZMolBase& mol, std::vector<uint32_t>& sizes)
    : mol_(&mol), sizes_(&sizes), previous_(currentSmallestRingMemo) {
  currentSmallestRingMemo = this;
}

QZSmallestRingMemo::~QZSmallestRingMemo() { currentSmallestRingMemo = previous_; }

uint32_t QZBondGetSmallestRingSize(const QZBondBase* bond) {
  if (!bond || !bond->IsInRing() || !bond->GetParent()) return 0;
  QZMolBase* mol = bond->GetParent();
  return ClampToMolecule(ShortestCycleThroughBond(bond, mol->GetMaxAtomIdx()), mol);
}

}  // namespace QZChem
