// Bond kinds are taken from the query's own bond trees only: the sub-patterns of recursive atoms
// are matched by their own searches, whose bonds the screen never counts.
#include "chem/search/screenbase/qzscreenquerychecks.h"

#include <algorithm>  // for std::includes

#include "chem/model/qzqatom.h"        // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"        // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"     // for QZChem::QZQMolBase
#include "chem/query/qzexprwalkers.h"  // for QZChem::QZQueryCollectAtomKinds
#include "foundation/qziterhandle.h"   // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

bool AllIn(const std::set<uint32_t>& kinds, const std::set<uint32_t>& allowed) {
  return std::includes(allowed.begin(), allowed.end(), kinds.begin(), kinds.end());
}

}  // namespace

bool QZQueryHasAllExpressions(const QZQMolBase& query) {
  bool anyAtom = false;
  for (QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    if (atom->GetExpr() == nullptr) return false;
    anyAtom = true;
  }
  for (QZIterHandle<QZQBondBase> bond(query.GetQBonds()); bond; ++bond) {
    if (bond->GetExpr() == nullptr) return false;
  }
  return anyAtom;
}

bool QZQueryAtomExprKindsIn(const QZQMolBase& query, const std::set<uint32_t>& allowed) {
  if (query.NumAtoms() == 0) return false;
  std::set<uint32_t> kinds;
  QZQueryCollectAtomKinds(query, kinds);
  return !kinds.empty() && AllIn(kinds, allowed);
}

bool QZQueryBondExprKindsIn(const QZQMolBase& query, const std::set<uint32_t>& allowed) {
  std::set<uint32_t> kinds;
  for (QZIterHandle<QZQBondBase> bond(query.GetQBonds()); bond; ++bond) {
    QZExprCollectKinds(bond->GetExpr(), kinds, nullptr);
  }
  const bool hasBonds = query.NumBonds() > 0;
  return hasBonds == !kinds.empty() && AllIn(kinds, allowed);
}

}  // namespace QZChem
