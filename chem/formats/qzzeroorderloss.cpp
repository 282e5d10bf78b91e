/*
 * Counts the bonds of order 0 in one pass and reports them together: three such bonds give one
 * warning with the number 3, none gives no warning. The bonds themselves are not changed here.
 */
#include "chem/formats/qzzeroorderloss.h"

#include <cstdint>  // for uint32_t

#include "chem/model/qzbondbase.h"      // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"       // for QZChem::QZMolBase
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"    // for QZSystem::QZIterHandle

namespace QZChem {

void QZWarnZeroOrderBondsWrittenSingle(const QZMolBase& mol, const char* format) {
  uint32_t count = 0;
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() == 0) ++count;
  }
  if (count == 0) return;
  QZSystem::QZErrorHandler::Warning(
      "Molecule \"%s\" is written in %s format, which has no zero-order bonds: its %u zero-order "
      "bonds are written as single bonds",
      mol.GetTitle(), format, count);
}

}  // namespace QZChem
