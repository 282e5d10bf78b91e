// The reference order of an atom's neighbours and the parity of a caller's order against it.
#include "chem/model/qzneighbourorder.h"

#include <algorithm>  // for std::find
#include <cstddef>    // for size_t

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

std::vector<const QZAtomBase*> QZStereoReferenceOrder(const QZAtomBase& atom) {
  std::vector<const QZAtomBase*> heavy;
  std::vector<const QZAtomBase*> hydrogens;
  for (QZSystem::QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    const QZAtomBase* neighbour = bond->GetNbr(&atom);
    if (!neighbour) continue;
    (neighbour->GetAtomicNum() == 1 ? hydrogens : heavy).push_back(neighbour);
  }
  heavy.insert(heavy.end(), hydrogens.begin(), hydrogens.end());
  return heavy;
}

QZPermutationParity QZCompareWithReferenceOrder(const std::vector<QZAtomBase*>& refs,
                                                const std::vector<const QZAtomBase*>& order) {
  constexpr size_t Deciding = 3;
  if (refs.size() < Deciding || (order.size() != 3 && order.size() != 4)) {
    return QZPermutationParity::NoMatch;
  }
  // positions[i] is where the caller's i-th atom stands in the reference order.
  size_t positions[4];
  bool used[4] = {false, false, false, false};
  for (size_t i = 0; i < Deciding; ++i) {
    const auto found = std::find(order.begin(), order.end(), refs[i]);
    if (found == order.end()) return QZPermutationParity::NoMatch;
    positions[i] = static_cast<size_t>(found - order.begin());
    if (used[positions[i]]) return QZPermutationParity::NoMatch;
    used[positions[i]] = true;
  }
  if (order.size() == 4) {
    positions[3] = static_cast<size_t>(std::find(used, used + 4, false) - used);
  }
  size_t inversions = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    for (size_t j = i + 1; j < order.size(); ++j) {
      if (positions[i] > positions[j]) ++inversions;
    }
  }
  return inversions % 2 == 0 ? QZPermutationParity::Even : QZPermutationParity::Odd;
}

}  // namespace QZChem
