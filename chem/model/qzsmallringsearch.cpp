#include "chem/model/qzsmallringsearch.h"

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

QZSmallRingSearch::QZSmallRingSearch(const QZMolBase& mol) : mol_(mol) {}

uint32_t QZSmallRingSearch::ShortestCycleUpTo(const QZBondBase& ringBond, uint32_t limit) {
  const QZAtomBase* begin = ringBond.GetBgn();
  const QZAtomBase* end = ringBond.GetEnd();
  const auto knows = [this](const QZAtomBase* atom) {
    return atom && atom->GetIdx() < depth_.size();
  };
  if (!knows(begin) || !knows(end) || begin == end) return 0;
  queue_.clear();
  depth_[begin->GetIdx()] = 0;
  queue_.push_back(begin);
  depth_[end->GetIdx()] = 1;
  queue_.push_back(end);
  uint32_t found = 0;
  // Atoms leave the queue by depth, so the first one found next to begin closes the smallest
  // ring; one at depth d closes a ring of d + 1 atoms, so deeper atoms need not be entered.
  for (size_t head = 1; head < queue_.size() && found == 0; ++head) {
    const QZAtomBase* atom = queue_[head];
    const uint32_t depth = depth_[atom->GetIdx()];
    for (QZSystem::QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      if (*bond == &ringBond || !bond->IsInRing()) continue;
      const QZAtomBase* far = bond->GetNbr(atom);
      if (far == begin) {
        // A second bond joining end and begin makes no ring.
        if (atom != end) {
          found = depth + 1;
          break;
        }
      } else if (knows(far) && depth_[far->GetIdx()] == Unreached && depth + 1 < limit) {
        depth_[far->GetIdx()] = depth + 1;
        queue_.push_back(far);
      }
    }
  }
  for (const QZAtomBase* atom : queue_) depth_[atom->GetIdx()] = Unreached;
  return found;
}

uint32_t QZSmallRingSearch::BondRingSizeUpTo(const QZBondBase& bond, uint32_t limit) {
  if (!bond.IsInRing() || bond.GetParent() != &mol_) return 0;
  if (depth_.empty()) depth_.assign(mol_.GetMaxAtomIdx(), Unreached);
  const uint32_t size = ShortestCycleUpTo(bond, limit);
  if (size != 0) return size;
  // QZBondGetSmallestRingSize gives a ring that the flags claim but the ring bonds do not close
  // the largest size a ring could have: the molecule's atom count.
  const uint32_t numAtoms = mol_.NumAtoms();
  return numAtoms <= limit ? numAtoms : 0;
}

}  // namespace QZChem
