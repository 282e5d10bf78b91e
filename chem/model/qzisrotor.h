// QZIsRotor: the bond predicate behind rotatable-bond counts and filters.
#ifndef QZ_CHEM_MODEL_QZISROTOR_H
#define QZ_CHEM_MODEL_QZISROTOR_H

#include "chem/model/qzbondbase.h"   // for QZChem::QZBondBase
#include "chem/model/qzrotatable.h"  // for QZChem::QZIsRotatableBond
#include "foundation/qzfunctors.h"   // for QZSystem::QZUnaryPredicate

namespace QZChem {

// With countHydrogens false (the molecule's rotor count), hydrogens do not make a bond end
// non-terminal; with true, explicit and implicit hydrogens count as neighbours.
class QZIsRotor final : public QZSystem::QZUnaryPredicate<QZBondBase> {
 public:
  explicit QZIsRotor(bool countHydrogens = false) : countHydrogens_(countHydrogens) {}

  bool operator()(const QZBondBase& bond) const override {
    return QZIsRotatableBond(bond, countHydrogens_);
  }
  QZIsRotor* CreateCopy() const override { return new QZIsRotor(*this); }

 private:
  bool countHydrogens_;
};

}  // namespace QZChem

#endif
