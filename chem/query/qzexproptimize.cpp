// The rewrite after a SMARTS parse: atoms with three or more neighbours learn that minimum degree
// (every match has it anyway, and the fused element-and-degree leaf then rejects candidates in one
// call), and ANDs of two primitives in atom and bond trees become fused primitives.
#include "chem/query/qzexproptimize.h"

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr, std::make_unique

#include "chem/model/qzexpr.h"         // for QZChem::QZAndExpr, QZChem::QZExprKind
#include "chem/model/qzqatom.h"        // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"        // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"     // for QZChem::QZQMolBase
#include "chem/query/qzexpratom.h"     // for QZChem::QZMinDegreeExpr
#include "chem/query/qzexprfuse.h"     // for QZChem::QZFuseAtomExpr, QZChem::QZFuseBondExpr
#include "chem/query/qzexprwalkers.h"  // for QZChem::QZExprHasKind, QZChem::QZExprNodeCount
#include "foundation/qziterhandle.h"   // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

uint32_t NeighbourCount(const QZAtomBase& atom) {
  uint32_t count = 0;
  for (QZIterHandle<QZAtomBase> neighbour(atom.GetAtoms()); neighbour; ++neighbour) ++count;
  return count;
}

// Replaces the tree only when fusion made it smaller.
template <class Item>
void FuseTree(Item& item, QZQueryFuse fuse) {
  const QZExprBase* expr = item.GetExpr();
  if (!expr) return;
  const uint32_t count = QZExprNodeCount(*expr);
  if (count == 1) return;
  const std::unique_ptr<QZExprBase> fused = fuse(*expr);
  if (fused && QZExprNodeCount(*fused) < count) item.SetExpr(*fused);
}

}  // namespace

// Only kind 14 counts as a minimum degree already there: an atom whose degree was fused into an
// element leaf earlier gets a second one when the pass runs again.
void QZAddMinimumDegrees(QZQMolBase& query) {
  for (QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    const QZExprBase* expr = atom->GetExpr();
    const uint32_t neighbours = NeighbourCount(**atom);
    if (!expr || neighbours <= 2 || QZExprHasKind(expr, QZExprKind::MinDegree)) continue;
    std::unique_ptr<QZExprBase> copy(expr->CreateCopy());
    auto minimum = std::make_unique<QZMinDegreeExpr>(static_cast<int>(neighbours));
    QZAndExpr joined(copy.release(), minimum.release());
    atom->SetExpr(joined);
  }
}

void QZFuseQueryTrees(QZQMolBase& query, QZQueryFuse atomFuse, QZQueryFuse bondFuse) {
  for (QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) FuseTree(**atom, atomFuse);
  for (QZIterHandle<QZQBondBase> bond(query.GetQBonds()); bond; ++bond) FuseTree(**bond, bondFuse);
}

bool QZOptimizeQueryExpressions(QZQMolBase& query) {
  QZAddMinimumDegrees(query);
  QZFuseQueryTrees(query, QZFuseAtomExpr, QZFuseBondExpr);
  return true;
}

}  // namespace QZChem
