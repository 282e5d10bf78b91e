// Bond predicates of structure perception that read only the bond itself (ring membership); the
// rotor test is chem/model/qzisrotor.h and the neighbour functor QZGetNbrAtom is in
// chem/model/qzmolpredicates.h.
#ifndef QZ_CHEM_PERCEPTION_QZBONDFUNCTORS_H
#define QZ_CHEM_PERCEPTION_QZBONDFUNCTORS_H

#include "chem/model/qzbondbase.h"  // for QZChem::QZBondBase
#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate

namespace QZChem {

// The ring flag as ring perception left it.
class QZBondIsInRing final : public QZSystem::QZUnaryPredicate<QZBondBase> {
 public:
  bool operator()(const QZBondBase& bond) const override { return bond.IsInRing(); }
  QZBondIsInRing* CreateCopy() const override { return new QZBondIsInRing(*this); }
};

}  // namespace QZChem

#endif
