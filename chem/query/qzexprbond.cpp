// The symmetry-class leaf's answer on bonds.
#include "chem/query/qzexprbond.h"

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler

namespace QZChem {

bool QZSymClassExpr::Matches(const QZBondBase&) const {
  QZSystem::QZErrorHandler::Warning("QZSymClassExpr::IsEquivalent(const QZBondBase*) called");
  return false;
}

}  // namespace QZChem
