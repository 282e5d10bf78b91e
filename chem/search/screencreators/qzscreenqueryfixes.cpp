#include "chem/search/screencreators/qzscreenqueryfixes.h"

#include "chem/model/qzqatom.h"         // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"         // for QZChem::QZQBondBase
#include "chem/query/qzexpranalysis.h"  // for QZChem::QZExprDeterminesElement, ...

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

}  // namespace QZChem
