/*
 * Reads an atom's slots to find which directions are taken and which are free, treating a negative
 * slot as unset. The free sector is found by sorting the set angles and comparing neighbours, with
 * the gap across 0 handled apart.
 */
#include "chem/depict/qzlayoutslots.h"

#include <algorithm>  // for std::sort
#include <vector>     // for std::vector

#include "chem/depict/qzlayoutwork.h"  // for QZChem::QZLayoutWork

namespace QZChem {

QZAngleSector QZFindFreeSector(const QZLayoutWork& work, uint32_t atom, double preferred) {
  std::vector<double> set;
  for (uint32_t k = 0; k < work.Degree(atom); ++k) {
    const float angle = work.Slot(atom, k);
    if (angle >= 0.0f) set.push_back(angle);
  }
  if (set.empty()) return {0.0, QZTwoPi};
  if (set.size() == 1) return {set[0], set[0] + QZTwoPi};
  std::sort(set.begin(), set.end());
  // For the angles 1, 2 and 4 this is [4, 7.28]. A preferred 3 picks [2, 4], while 0.5 lies in no
  // inner gap and gets this one.
  const QZAngleSector wrap{set.back(), set.front() + QZTwoPi};
  if (preferred >= 0.0) {
    for (size_t j = 1; j < set.size(); ++j) {
      if (set[j - 1] <= preferred && preferred <= set[j]) return {set[j - 1], set[j]};
    }
    return wrap;
  }
  QZAngleSector widest = wrap;
  for (size_t j = 1; j < set.size(); ++j) {
    // The strict comparison lets the earlier of two equal inner gaps stand.
    if (set[j] - set[j - 1] > widest.hi - widest.lo) widest = {set[j - 1], set[j]};
  }
  return widest;
}

uint32_t QZCountSetSlots(const QZLayoutWork& work, uint32_t atom) {
  uint32_t count = 0;
  for (uint32_t k = 0; k < work.Degree(atom); ++k) {
    if (work.Slot(atom, k) >= 0.0f) ++count;
  }
  return count;
}

// The slot towards nbr must be set beforehand, otherwise nothing changes. A slot of 4.0 gives
// 7.14, wrapped to 0.86.
void QZPointSubstituentAway(QZLayoutWork& work, uint32_t atom, uint32_t nbr) {
  QZLayoutAtom& record = work.atoms[atom];
  if (record.degree < 4) return;
  const int32_t slot = work.NeighbourSlot(atom, nbr);
  if (slot < 0 || work.Slot(atom, slot) < 0.0f) return;
  record.preferredAngle = static_cast<float>(QZWrapAngle(work.Slot(atom, slot) + QZPi));
  if (record.degree == 4) record.kind = QZLayoutKind::Reaimable;
}

}  // namespace QZChem
