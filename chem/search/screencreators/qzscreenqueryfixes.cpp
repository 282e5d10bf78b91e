// Only a yes of the analyses is written onto the graph: a maybe (an OR of elements, a bond that
// may be single or double) would make the query graph claim more than every match has. For the
// same reason an open atom or bond gets the neutral 0, which no counter takes for an element or an
// order: a value the query happened to carry (a stored query, one built from a molecule, the
// parser's single order for a default bond) would be read as certain.
#include "chem/search/screencreators/qzscreenqueryfixes.h"

#include "chem/model/qzqatom.h"         // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"         // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"      // for QZChem::QZQMolBase
#include "chem/query/qzexpranalysis.h"  // for QZChem::QZExprDeterminesElement, ...
#include "foundation/qziterhandle.h"    // for QZSystem::QZIterHandle

namespace QZChem {

const QZExprBase* QZScreenQueryAtomExpr(const QZAtomBase& atom) {
  return static_cast<const QZQAtomBase&>(atom).GetExpr();
}

const QZExprBase* QZScreenQueryBondExpr(const QZBondBase& bond) {
  return static_cast<const QZQBondBase&>(bond).GetExpr();
}

int QZScreenQueryFixedElement(const QZAtomBase& atom) {
  int element = 0;
  if (!QZExprDeterminesElement(QZScreenQueryAtomExpr(atom), element).IsTrue()) return 0;
  return element;
}

bool QZScreenQueryFixesOrder(const QZBondBase& bond, uint32_t order) {
  return QZScreenExprFixesOrder(QZScreenQueryBondExpr(bond), order);
}

bool QZScreenExprFixesOrder(const QZExprBase* expr, uint32_t order) {
  int fixed = 0;
  return QZExprDeterminesBondOrder(expr, fixed).IsTrue() && fixed >= 0 &&
         static_cast<uint32_t>(fixed) == order;
}

bool QZScreenExprFixesAromaticity(const QZExprBase* expr, bool aromatic) {
  bool fixed = false;
  return QZExprDeterminesAromaticity(expr, fixed).IsTrue() && fixed == aromatic;
}

void QZScreenSetFixedElementsAndOrders(QZQMolBase& query) {
  for (QZSystem::QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    int element = 0;
    const bool fixed = QZExprDeterminesElement(atom->GetExpr(), element).IsTrue() && element >= 0;
    atom->SetAtomicNum(fixed ? static_cast<uint32_t>(element) : 0);
  }
  for (QZSystem::QZIterHandle<QZQBondBase> bond(query.GetQBonds()); bond; ++bond) {
    int order = 0;
    const bool fixed = QZExprDeterminesBondOrder(bond->GetExpr(), order).IsTrue() && order >= 0;
    bond->SetOrder(fixed ? static_cast<uint32_t>(order) : 0);
  }
}

}  // namespace QZChem
