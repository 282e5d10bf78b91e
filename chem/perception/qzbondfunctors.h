// Bond predicates of structure perception that read only the bond itself (ring membership,
// aromaticity, order); the rotor test is chem/model/qzisrotor.h and the neighbour functor
// QZGetNbrAtom is in chem/model/qzmolpredicates.h.
#ifndef QZ_CHEM_PERCEPTION_QZBONDFUNCTORS_H
#define QZ_CHEM_PERCEPTION_QZBONDFUNCTORS_H

#include <cstdint>  // for uint32_t

#include "chem/model/qzbondbase.h"  // for QZChem::QZBondBase
#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate

namespace QZChem {

// The ring flag as ring perception left it.
class QZBondIsInRing final : public QZSystem::QZUnaryPredicate<QZBondBase> {
 public:
  bool operator()(const QZBondBase& bond) const override { return bond.IsInRing(); }
  QZBondIsInRing* CreateCopy() const override { return new QZBondIsInRing(*this); }
};

class QZBondIsInChain final : public QZSystem::QZUnaryPredicate<QZBondBase> {
 public:
  bool operator()(const QZBondBase& bond) const override { return !bond.IsInRing(); }
  QZBondIsInChain* CreateCopy() const override { return new QZBondIsInChain(*this); }
};

// The aromatic flag as aromaticity perception left it.
class QZIsAromaticBond final : public QZSystem::QZUnaryPredicate<QZBondBase> {
 public:
  bool operator()(const QZBondBase& bond) const override { return bond.IsAromatic(); }
  QZIsAromaticBond* CreateCopy() const override { return new QZIsAromaticBond(*this); }
};

// The stored order, whatever the aromatic flag says.
class QZHasOrder final : public QZSystem::QZUnaryPredicate<QZBondBase> {
 public:
  explicit QZHasOrder(uint32_t order) : order_(order) {}

  bool operator()(const QZBondBase& bond) const override { return bond.GetOrder() == order_; }
  QZHasOrder* CreateCopy() const override { return new QZHasOrder(*this); }

 private:
  uint32_t order_;
};

}  // namespace QZChem

#endif
