/*
 * Downcasts a plain atom or bond to its query class by static_cast, without a run-time check, and
 * returns the expression it holds.
 */
#include "chem/search/screens/qzscreenqueryfixes.h"

#include "chem/model/qzqatom.h"          // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"          // for QZChem::QZQBondBase

namespace QZChem {

const QZExprBase* QZScreenQueryAtomExpr(const QZAtomBase& atom) {
  return static_cast<const QZQAtomBase&>(atom).GetExpr();
}

const QZExprBase* QZScreenQueryBondExpr(const QZBondBase& bond) {
  return static_cast<const QZQBondBase&>(bond).GetExpr();
}

}  // namespace QZChem
