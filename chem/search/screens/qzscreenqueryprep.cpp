// Only a yes of the analyses is written: a maybe (an OR of elements, a bond that may be single or
// double) would make the query graph claim more than every match has.
#include "chem/search/screens/qzscreenqueryprep.h"

#include <cstdint>  // for uint32_t

#include "chem/model/qzqatom.h"          // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"          // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"       // for QZChem::QZQMolBase
#include "chem/smiles/qzexpranalysis.h"  // for QZChem::QZExprDeterminesElement
#include "foundation/qziterhandle.h"     // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

void QZScreenSetFixedElementsAndOrders(QZQMolBase& query) {
  for (QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    int element = 0;
    if (QZExprDeterminesElement(atom->GetExpr(), element).IsTrue() && element >= 0) {
      atom->SetAtomicNum(static_cast<uint32_t>(element));
    }
  }
  for (QZIterHandle<QZQBondBase> bond(query.GetQBonds()); bond; ++bond) {
    int order = 0;
    if (QZExprDeterminesBondOrder(bond->GetExpr(), order).IsTrue() && order >= 0) {
      bond->SetOrder(static_cast<uint32_t>(order));
    }
  }
}

}  // namespace QZChem
