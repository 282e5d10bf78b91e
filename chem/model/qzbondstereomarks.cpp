/*
 * Tests, sets and removes one integer datum on bonds; since all the marks share it, setting
 * DoubleEither replaces a wedge, hash or wavy mark already there.
 */
#include "chem/model/qzbondstereomarks.h"

#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle
#include "foundation/qztags.h"        // for QZSystem::QZTagRegistry

namespace QZChem {

bool QZHasDoubleEitherMark(const QZBondBase& bond) {
  // A bond marked Wedge, value 2, has the datum but fails the comparison with 6, so the answer is
  // false.
  return bond.HasData(QZSystem::QZTagRegistry::BondStereoTag) &&
         bond.GetUIntData(QZSystem::QZTagRegistry::BondStereoTag) == QZBondMark::DoubleEither;
}

void QZSetDoubleEitherMark(QZBondBase& bond) {
  bond.SetUIntData(QZSystem::QZTagRegistry::BondStereoTag, QZBondMark::DoubleEither);
}

bool QZClearBondStereoMarks(QZMolBase& mol) {
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    bond->DeleteData(QZSystem::QZTagRegistry::BondStereoTag);
  }
  return true;
}

}  // namespace QZChem
