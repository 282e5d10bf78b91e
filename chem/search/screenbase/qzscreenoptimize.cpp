// Ring atoms whose tree admits only aliphatic atoms, and ring bonds that are not asked to be
// aromatic, must match in a ring anyway: saying so lets the screen count them as ring features.
// The rings are perceived again at the end, since the rewrite replaced the trees the flags sit by.
#include "chem/search/screenbase/qzscreenoptimize.h"

#include <memory>  // for std::unique_ptr, std::make_unique

#include "chem/model/qzexpr.h"            // for QZChem::QZAndExpr, QZChem::QZExprKind
#include "chem/model/qzqatom.h"           // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"           // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"        // for QZChem::QZQMolBase
#include "chem/model/qzringperception.h"  // for QZChem::QZPerceiveRings
#include "chem/query/qzexpranalysis.h"    // for QZChem::QZExprDeterminesAromaticity
#include "chem/query/qzexprbond.h"        // for QZChem::QZRingExpr
#include "chem/query/qzexprfuse.h"        // for QZChem::QZFuseAtomExprForScreen
#include "chem/query/qzexproptimize.h"    // for QZChem::QZAddMinimumDegrees
#include "chem/query/qzexprwalkers.h"     // for QZChem::QZExprHasKind
#include "foundation/qziterhandle.h"      // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

bool OnlyAliphatic(const QZExprBase* expr) {
  bool aromatic = false;
  return QZExprDeterminesAromaticity(expr, aromatic).IsTrue() && !aromatic;
}

template <class Item>
void RequireRing(Item& item) {
  std::unique_ptr<QZExprBase> copy(item.GetExpr()->CreateCopy());
  auto ring = std::make_unique<QZRingExpr>(true);
  const QZAndExpr joined(copy.release(), ring.release());
  item.SetExpr(joined);
}

}  // namespace

bool QZOptimizeQueryForScreen(QZQMolBase& query) {
  QZAddMinimumDegrees(query);
  QZPerceiveRings(query);
  for (QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    if (atom->IsInRing() && atom->GetExpr() && OnlyAliphatic(atom->GetExpr())) RequireRing(**atom);
  }
  for (QZIterHandle<QZQBondBase> bond(query.GetQBonds()); bond; ++bond) {
    const QZExprBase* expr = bond->GetExpr();
    if (!bond->IsInRing() || !expr) continue;
    if (!QZExprHasKind(expr, QZExprKind::Aromatic) || OnlyAliphatic(expr)) RequireRing(**bond);
  }
  QZFuseQueryTrees(query, QZFuseAtomExprForScreen, QZFuseBondExprForScreen);
  QZPerceiveRings(query);
  return true;
}

}  // namespace QZChem
