// The atom predicates that walk the atom's bonds: invertible nitrogens and alpha-beta unsaturation.
#include "chem/model/qzatomicnumbers.h"  // for QZChem::QZAtomicNum
#include "chem/perception/qzatomfunctors.h"

#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using BondHandle = QZSystem::QZIterHandle<QZBondBase>;

using namespace QZAtomicNum;

uint32_t CountRingBonds(const QZAtomBase& atom) {
  uint32_t count = 0;
  for (BondHandle bond(atom.GetBonds()); bond; ++bond) {
    if (bond->IsInRing()) ++count;
  }
  return count;
}

// A bond of alpha other than back, aromatic or not single, to a beta that counts.
bool HasUnsaturatedBondBeyond(const QZAtomBase& alpha, const QZBondBase* back,
                              bool countPhosphorusSulfur) {
  for (BondHandle bond(alpha.GetBonds()); bond; ++bond) {
    if (*bond == back) continue;
    const QZAtomBase* beta = bond->GetNbr(&alpha);
    if (!beta) continue;
    const uint32_t element = beta->GetAtomicNum();
    if (!countPhosphorusSulfur && (element == Phosphorus || element == Sulfur)) continue;
    if (bond->GetOrder() != 1 || bond->IsAromatic()) return true;
  }
  return false;
}

}  // namespace

bool QZIsInvertibleNitrogen::operator()(const QZAtomBase& atom) const {
  return atom.IsNitrogen() && atom.GetDegree() == 3 && atom.GetValence() == 3 &&
         !atom.IsAromatic() && CountRingBonds(atom) < 3;
}

bool QZHasAlphaBetaUnsat::operator()(const QZAtomBase& atom) const {
  for (BondHandle bond(atom.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() != 1) continue;
    const QZAtomBase* alpha = bond->GetNbr(&atom);
    if (alpha && HasUnsaturatedBondBeyond(*alpha, *bond, countPhosphorusSulfur_)) return true;
  }
  return false;
}

}  // namespace QZChem
