// The small atom and bond predicates of the ring screens: heavy degree, the bond's aromatic flag
// and hetero atoms (neither carbon nor hydrogen).
#ifndef QZ_CHEM_SEARCH_SCREENS_QZSCREENRINGPREDICATES_H
#define QZ_CHEM_SEARCH_SCREENS_QZSCREENRINGPREDICATES_H

#include <cstdint>  // for uint32_t

#include "chem/model/qzatombase.h"  // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"  // for QZChem::QZBondBase
#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate

namespace QZChem {

// Ring-system branch atoms are those whose heavy degree is not 2.
class QZHasHvyDegree final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  explicit QZHasHvyDegree(uint32_t degree) : degree_(degree) {}

  bool operator()(const QZAtomBase& atom) const override { return atom.GetHvyDegree() == degree_; }
  QZHasHvyDegree* CreateCopy() const override { return new QZHasHvyDegree(*this); }

 private:
  uint32_t degree_;
};

class QZIsAromaticBond final : public QZSystem::QZUnaryPredicate<QZBondBase> {
 public:
  bool operator()(const QZBondBase& bond) const override { return bond.IsAromatic(); }
  QZIsAromaticBond* CreateCopy() const override { return new QZIsAromaticBond(*this); }
};

// Dummy atoms (atomic number 0) are hetero atoms here.
class QZIsHetero final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  bool operator()(const QZAtomBase& atom) const override {
    return !atom.IsCarbon() && !atom.IsHydrogen();
  }
  QZIsHetero* CreateCopy() const override { return new QZIsHetero(*this); }
};

}  // namespace QZChem

#endif
