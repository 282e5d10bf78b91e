/*
 * Stores rings in the order added, with an index from atom to ring positions that answers which
 * rings meet.
 */
#include "chem/depict/qzlayoutringlist.h"

#include <algorithm>  // for std::sort, std::unique
#include <utility>    // for std::move

namespace QZChem {

void QZLayoutRingList::Add(QZLayoutRing ring) {
  const uint32_t position = static_cast<uint32_t>(rings_.size());
  // Must run before the move below empties ring; rising positions keep each atom's list ascending.
  for (const QZAtomBase* atom : ring.atoms) through_[atom].push_back(position);
  rings_.push_back(std::move(ring));
}

const std::vector<uint32_t>& QZLayoutRingList::Through(const QZAtomBase* atom) const {
  // Static, because a reference to it outlives the call.
  static const std::vector<uint32_t> none;
  const auto found = through_.find(atom);
  return found == through_.end() ? none : found->second;
}

std::vector<uint32_t> QZLayoutRingList::SharingAnAtom(size_t i) const {
  std::vector<uint32_t> sharing;
  for (const QZAtomBase* atom : rings_[i].atoms) {
    for (const uint32_t other : Through(atom)) {
      if (other != i) sharing.push_back(other);
    }
  }
  // A ring sharing one bond with ring i shares both its atoms, so it was pushed twice.
  std::sort(sharing.begin(), sharing.end());
  sharing.erase(std::unique(sharing.begin(), sharing.end()), sharing.end());
  return sharing;
}

}  // namespace QZChem
