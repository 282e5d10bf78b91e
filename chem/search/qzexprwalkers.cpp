// Node counts and kind searches over expression trees. Trees read from stored queries can be
// hundreds of thousands of levels deep, so both walk with an explicit stack; only the step into a
// recursive leaf's sub-pattern calls back in, and that nesting is bounded by the patterns.
#include "chem/search/qzexprwalkers.h"

#include <limits>  // for std::numeric_limits
#include <vector>  // for std::vector

#include "chem/model/qzexpr.h"         // for QZChem::QZExprBase, QZChem::QZOperatorExpr
#include "chem/model/qzqatom.h"        // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"        // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"     // for QZChem::QZQMolBase
#include "chem/search/qzexprrecurs.h"  // for QZChem::QZRecursExpr
#include "foundation/qziterhandle.h"   // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

bool IsOperator(uint32_t kind) {
  return kind == QZExprKind::And || kind == QZExprKind::Or || kind == QZExprKind::Not;
}

const QZQMolBase& SubPattern(const QZExprBase& recursive) {
  return static_cast<const QZRecursExpr&>(recursive).GetSearch().GetPattern();
}

// Counts saturate at the largest uint32_t rather than wrap: a count that large can only come from
// a hostile stored query, and a wrapped small count would make it look simple.
uint32_t SaturatingAdd(uint32_t a, uint32_t b) {
  return b > std::numeric_limits<uint32_t>::max() - a ? std::numeric_limits<uint32_t>::max()
                                                      : a + b;
}

}  // namespace

uint32_t QZExprNodeCount(const QZExprBase& expr) {
  uint32_t count = 0;
  std::vector<const QZExprBase*> pending{&expr};
  while (!pending.empty()) {
    const QZExprBase* node = pending.back();
    pending.pop_back();
    if (!node) continue;
    count = SaturatingAdd(count, 1);
    const uint32_t kind = node->GetKind();
    if (IsOperator(kind)) {
      const auto* op = static_cast<const QZOperatorExpr*>(node);
      pending.push_back(op->GetLeft());
      pending.push_back(op->GetRight());
    } else if (kind == QZExprKind::Recurs) {
      count = SaturatingAdd(count, QZQueryNodeCount(SubPattern(*node)));
    }
  }
  return count;
}

uint32_t QZQueryNodeCount(const QZQMolBase& query) {
  uint32_t count = 0;
  for (QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    if (const QZExprBase* expr = atom->GetExpr()) count = SaturatingAdd(count, QZExprNodeCount(*expr));
  }
  for (QZIterHandle<QZQBondBase> bond(query.GetQBonds()); bond; ++bond) {
    if (const QZExprBase* expr = bond->GetExpr()) count = SaturatingAdd(count, QZExprNodeCount(*expr));
  }
  return count;
}

// The answer is an OR over the nodes reached, so the order only decides which test runs first; a
// node of the kind is not looked into, whether it passes the test or not.
bool QZExprHasKind(const QZExprBase* expr, uint32_t kind, QZExprNodeTest test) {
  std::vector<const QZExprBase*> pending{expr};
  while (!pending.empty()) {
    const QZExprBase* node = pending.back();
    pending.pop_back();
    if (!node) continue;
    const uint32_t nodeKind = node->GetKind();
    if (nodeKind == kind) {
      if (!test || test(*node)) return true;
    } else if (IsOperator(nodeKind)) {
      const auto* op = static_cast<const QZOperatorExpr*>(node);
      pending.push_back(op->GetLeft());
      pending.push_back(op->GetRight());
    } else if (nodeKind == QZExprKind::Recurs) {
      if (QZQueryHasKind(SubPattern(*node), kind, true, true, test)) return true;
    }
  }
  return false;
}

bool QZQueryHasKind(const QZQMolBase& query, uint32_t kind, bool atoms, bool bonds,
                    QZExprNodeTest test) {
  if (atoms) {
    for (QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
      if (QZExprHasKind(atom->GetExpr(), kind, test)) return true;
    }
  }
  if (bonds) {
    for (QZIterHandle<QZQBondBase> bond(query.GetQBonds()); bond; ++bond) {
      if (QZExprHasKind(bond->GetExpr(), kind, test)) return true;
    }
  }
  return false;
}

}  // namespace QZChem
