// NotDeletedConf<T,3>: the test with which a multi-conformer molecule of precision T hides the
// conformers marked deleted from its walks until they are swept.
#ifndef QZ_CHEM_MODEL_QZNOTDELETEDCONF_H
#define QZ_CHEM_MODEL_QZNOTDELETEDCONF_H

#include "chem/model/qzconfbase.h"  // for QZChem::QZConfBase
#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate

namespace QZChem {

template <class T, unsigned Dimension>
class NotDeletedConf final : public QZSystem::QZUnaryPredicate<QZConfBase> {
 public:
  bool operator()(const QZConfBase& conf) const override { return !conf.IsDeleted(); }
  NotDeletedConf* CreateCopy() const override { return new NotDeletedConf(*this); }
};

}  // namespace QZChem

#endif
