// Only a yes of the analyses is written: a maybe (an OR of elements, a bond that may be single or
// double) would make the query graph claim more than every match has. For the same reason an open
// atom or bond gets the neutral 0, which no counter takes for an element or an order: a value the
// query happened to carry (a stored query, one built from a molecule, the parser's single order
// for a default bond) would be read as certain.
#include "chem/search/screencreators/qzscreenqueryprep.h"

#include <cstdint>  // for uint32_t

#include "chem/model/qzqatom.h"         // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"         // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"      // for QZChem::QZQMolBase
#include "chem/query/qzexpranalysis.h"  // for QZChem::QZExprDeterminesElement
#include "foundation/qziterhandle.h"    // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

void QZScreenSetFixedElementsAndOrders(QZQMolBase& query) {
  for (QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    int element = 0;
    const bool fixed = QZExprDeterminesElement(atom->GetExpr(), element).IsTrue() && element >= 0;
    atom->SetAtomicNum(fixed ? static_cast<uint32_t>(element) : 0);
  }
  for (QZIterHandle<QZQBondBase> bond(query.GetQBonds()); bond; ++bond) {
    int order = 0;
    const bool fixed = QZExprDeterminesBondOrder(bond->GetExpr(), order).IsTrue() && order >= 0;
    bond->SetOrder(fixed ? static_cast<uint32_t>(order) : 0);
  }
}

}  // namespace QZChem
