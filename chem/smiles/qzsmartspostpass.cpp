// The ring pass of a parsed SMARTS pattern: an atom or bond that closes a ring in the pattern can
// only match one in a ring of the target, so its tree gains that requirement where it does not
// already imply it.
#include <memory>  // for std::unique_ptr, std::make_unique

#include "chem/model/qzexpr.h"            // for QZChem::QZExprKind, QZChem::QZMakeAndExpr
#include "chem/model/qzqatom.h"           // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"           // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"        // for QZChem::QZQMolBase
#include "chem/model/qzringperception.h"  // for QZChem::QZPerceiveRings
#include "chem/query/qzexpranalysis.h"    // for QZChem::QZExprDeterminesAromaticity
#include "chem/query/qzexprbond.h"        // for QZChem::QZRingExpr
#include "chem/smiles/qzsmartsparse.h"
#include "foundation/qziterhandle.h"      // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

// A tree that is itself a ring leaf (of either flag) already says what it wants, and one that asks
// for aromaticity is only met in rings: both are left as they are.
bool ImpliesRing(const QZExprBase& expr) {
  if (expr.GetKind() == QZExprKind::Ring) return true;
  bool aromatic = false;
  return QZExprDeterminesAromaticity(&expr, aromatic).IsTrue() && aromatic;
}

// The atom's or bond's tree with the ring requirement, or null when it needs none. On atoms the
// constant ('*') simply becomes the ring leaf.
std::unique_ptr<QZExprBase> WithRingRequired(const QZExprBase& expr, bool isAtom) {
  if (ImpliesRing(expr)) return nullptr;
  if (isAtom && expr.GetKind() == QZExprKind::Const) return std::make_unique<QZRingExpr>(true);
  return QZMakeAndExpr(std::make_unique<QZRingExpr>(true),
                       std::unique_ptr<QZExprBase>(expr.CreateCopy()));
}

template <class Query>
void RequireRing(Query& item, bool isAtom) {
  const QZExprBase* expr = item.GetExpr();
  if (!expr || !item.IsInRing()) return;
  if (std::unique_ptr<QZExprBase> tree = WithRingRequired(*expr, isAtom)) item.SetExpr(*tree);
}

}  // namespace

void QZSmartsPostPass(QZQMolBase& query, bool atomsOnly) {
  QZPerceiveRings(query);
  for (QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) RequireRing(**atom, true);
  if (atomsOnly) return;
  for (QZIterHandle<QZQBondBase> bond(query.GetQBonds()); bond; ++bond) {
    RequireRing(**bond, false);
  }
}

}  // namespace QZChem
