// The atom primitives whose test takes more than one comparison.
#include "chem/query/qzexpratom.h"

#include <cstdint>  // for uint32_t, int64_t

#include "chem/model/qzbondbase.h"      // for QZChem::QZBondBase
#include "chem/model/qzringofsize.h"    // for QZChem::QZAtomIsInRingSize
#include "chem/model/qzsmallestring.h"  // for QZChem::QZAtomGetSmallestRingSize
#include "foundation/qziterhandle.h"    // for QZSystem::QZIterHandle

namespace QZChem {

// Tests an atom's isotope, hydrogens, ring size or ring bonds against a leaf's stored numbers,
// settling the negative and zero special cases before the general comparison.
bool QZMassExpr::Matches(const QZAtomBase& atom) const {
  const int64_t isotope = atom.GetIsotope();
  if (mass_ >= 0) return isotope == mass_;
  // Widening before negating keeps the lowest int from overflowing; mass -13 accepts isotopes 0
  // and 13.
  return isotope == 0 || isotope == -static_cast<int64_t>(mass_);
}

bool QZHCountExpr::Matches(const QZAtomBase& atom) const {
  const uint32_t count = atom.GetTotalHCount();
  const bool hasMinimum = minimum_ >= 0;
  const bool hasMaximum = maximum_ >= 0;
  if (!hasMinimum && !hasMaximum) return count == 1;
  // An unset bound must not reach the cast, where -1 would become a huge unsigned limit.
  if (hasMinimum && count < static_cast<uint32_t>(minimum_)) return false;
  return !hasMaximum || count <= static_cast<uint32_t>(maximum_);
}

bool QZSizeExpr::Matches(const QZAtomBase& atom) const {
  if (size_ == -1) return atom.IsInRing();
  if (size_ == 0) return !atom.IsInRing();
  // Also rejects sizes below -1, which the unsigned cast would distort.
  if (size_ < 3) return false;
  const auto size = static_cast<uint32_t>(size_);
  return smallest_ ? QZAtomGetSmallestRingSize(&atom) == size : QZAtomIsInRingSize(&atom, size);
}

bool QZRingBondCountExpr::Matches(const QZAtomBase& atom) const {
  if (count_ == 0) return !atom.IsInRing();
  int64_t ringBonds = 0;
  for (QZSystem::QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    // Stops once the limit is passed: count 2 fails at the third ring bond, a negative count at
    // the first.
    if (bond->IsInRing() && ++ringBonds > count_) return false;
  }
  return ringBonds == count_;
}

}  // namespace QZChem
