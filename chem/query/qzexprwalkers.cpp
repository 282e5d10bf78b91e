// Node counts and kind searches over expression trees. Trees read from stored queries can be
// hundreds of thousands of levels deep, so both walk with an explicit stack; only the step into a
// recursive leaf's sub-pattern calls back in, and that nesting is bounded by the patterns.
#include "chem/query/qzexprwalkers.h"

#include <limits>  // for std::numeric_limits
#include <set>     // for std::set
#include <vector>  // for std::vector

#include "chem/model/qzatomicnumbers.h"  // for QZChem::QZAtomicNum
#include "chem/model/qzexpr.h"           // for QZChem::QZExprBase, QZChem::QZOperatorExpr
#include "chem/query/qzexpratom.h"       // for the element, hydrogen and ring-size leaves
#include "chem/query/qzexprbond.h"       // for QZChem::QZStereoExpr
#include "chem/model/qzqatom.h"          // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"          // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"       // for QZChem::QZQMolBase
#include "chem/query/qzexprrecurs.h"     // for QZChem::QZRecursExpr
#include "foundation/qziterhandle.h"     // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

bool IsOperator(uint32_t kind) {
  return kind == QZExprKind::And || kind == QZExprKind::Or || kind == QZExprKind::Not;
}

const QZQMolBase& SubPattern(const QZExprBase& recursive) {
  return static_cast<const QZRecursExpr&>(recursive).GetSearch().GetPattern();
}

// Pushes the operands of an operator node; false for any other node.
bool PushOperands(const QZExprBase& node, std::vector<const QZExprBase*>& pending) {
  if (!IsOperator(node.GetKind())) return false;
  const auto& op = static_cast<const QZOperatorExpr&>(node);
  pending.push_back(op.GetLeft());
  pending.push_back(op.GetRight());
  return true;
}

bool IsElementLeaf(const QZExprBase* node) {
  return node && node->GetKind() == QZExprKind::Element;
}

// NOT of an element, or of an OR of two elements, excludes atoms and asks for none of them.
bool IsNegatedElementList(const QZExprBase& operand) {
  if (IsElementLeaf(&operand)) return true;
  if (operand.GetKind() != QZExprKind::Or) return false;
  const auto& either = static_cast<const QZOperatorExpr&>(operand);
  return IsElementLeaf(either.GetLeft()) && IsElementLeaf(either.GetRight());
}

// A leaf's own answer to whether it asks for a hydrogen atom.
bool LeafRequiresHydrogen(const QZExprBase& leaf) {
  switch (leaf.GetKind()) {
    case QZExprKind::Element:
      return static_cast<const QZElementExpr&>(leaf).GetAtomicNum() == QZAtomicNum::Hydrogen;
    case QZExprKind::Recurs:
      return QZQueryHasExplicitHydrogen(SubPattern(leaf));
    default:
      return false;
  }
}

bool LeafRequiresHCount(const QZExprBase& leaf) {
  switch (leaf.GetKind()) {
    case QZExprKind::HCount: {
      const auto& count = static_cast<const QZHCountExpr&>(leaf);
      return count.GetMinimum() >= 0 && count.GetMaximum() < 0;
    }
    case QZExprKind::MinHCount:
    case QZExprKind::ElemMinHCount:
      return true;
    case QZExprKind::Implicit:
      return static_cast<const QZImplicitExpr&>(leaf).GetCount() != 0;
    case QZExprKind::Recurs:
      return QZQueryHasHCountRequirement(SubPattern(leaf));
    default:
      return false;
  }
}

bool HasNonZeroStereo(const QZExprBase& leaf) {
  return static_cast<const QZStereoExpr&>(leaf).GetStereo() != 0;
}

bool HasDoubleBondStereo(const QZExprBase& leaf) {
  const int value = static_cast<const QZStereoExpr&>(leaf).GetStereo();
  return value == 3 || value == 4 || value == 7 || value == 8;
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

bool QZExprHasHybridization(const QZExprBase* expr) {
  return QZExprHasKind(expr, QZExprKind::Hyb);
}

bool QZExprHasStereo(const QZExprBase* expr) {
  return QZExprHasKind(expr, QZExprKind::Stereo, HasNonZeroStereo);
}

bool QZExprHasBondStereo(const QZExprBase* expr) {
  return QZExprHasKind(expr, QZExprKind::Stereo, HasDoubleBondStereo);
}

void QZExprCollectKinds(const QZExprBase* expr, std::set<uint32_t>& kinds,
                        QZQueryKindCollector collector) {
  std::vector<const QZExprBase*> pending{expr};
  while (!pending.empty()) {
    const QZExprBase* node = pending.back();
    pending.pop_back();
    if (!node) continue;
    kinds.insert(node->GetKind());
    if (PushOperands(*node, pending)) continue;
    if (node->GetKind() == QZExprKind::Recurs && collector) collector(SubPattern(*node), kinds);
  }
}

uint32_t QZQueryCollectAtomKinds(const QZQMolBase& query, std::set<uint32_t>& kinds) {
  for (QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    QZExprCollectKinds(atom->GetExpr(), kinds, QZQueryCollectAtomKinds);
  }
  return static_cast<uint32_t>(kinds.size());
}

uint32_t QZQueryCollectBondKinds(const QZQMolBase& query, std::set<uint32_t>& kinds) {
  for (QZIterHandle<QZQBondBase> bond(query.GetQBonds()); bond; ++bond) {
    QZExprCollectKinds(bond->GetExpr(), kinds, QZQueryCollectBondKinds);
  }
  return static_cast<uint32_t>(kinds.size());
}

// Both answers are ORs over the nodes reached, so a stack in any order gives them.
bool QZExprRequiresHydrogen(const QZExprBase* expr) {
  std::vector<const QZExprBase*> pending{expr};
  while (!pending.empty()) {
    const QZExprBase* node = pending.back();
    pending.pop_back();
    if (!node) continue;
    if (node->GetKind() == QZExprKind::Not) {
      const QZExprBase* operand = static_cast<const QZNotExpr*>(node)->GetOperand();
      if (operand && !IsNegatedElementList(*operand)) pending.push_back(operand);
    } else if (!PushOperands(*node, pending) && LeafRequiresHydrogen(*node)) {
      return true;
    }
  }
  return false;
}

bool QZExprRequiresHCount(const QZExprBase* expr) {
  std::vector<const QZExprBase*> pending{expr};
  while (!pending.empty()) {
    const QZExprBase* node = pending.back();
    pending.pop_back();
    if (node && !PushOperands(*node, pending) && LeafRequiresHCount(*node)) return true;
  }
  return false;
}

bool QZQueryHasExplicitHydrogen(const QZQMolBase& query) {
  for (QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    if (QZExprRequiresHydrogen(atom->GetExpr())) return true;
  }
  return false;
}

bool QZQueryHasHCountRequirement(const QZQMolBase& query) {
  for (QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    if (QZExprRequiresHCount(atom->GetExpr())) return true;
  }
  return false;
}

// The atom owns its tree and every node below it, so the leaves may be changed in place.
void QZClearSizeExprFlags(QZQMolBase& query) {
  for (QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    std::vector<const QZExprBase*> pending{atom->GetExpr()};
    while (!pending.empty()) {
      const QZExprBase* node = pending.back();
      pending.pop_back();
      if (!node || PushOperands(*node, pending)) continue;
      if (node->GetKind() == QZExprKind::Size) {
        const_cast<QZSizeExpr*>(static_cast<const QZSizeExpr*>(node))->SetSmallest(false);
      }
    }
  }
}

}  // namespace QZChem
