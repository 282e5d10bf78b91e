// The collectors walk the operator tree breadth-first over a queue of operator nodes, so a long
// chain of ORs or ANDs needs no recursion; a node of any other kind makes the whole walk fail,
// because a plain primitive beside the patterns would let a molecule match without any of them.
#include "chem/search/screencreators/qzscreencollectors.h"

#include <cstdint>        // for uint32_t
#include <deque>          // for std::deque
#include <unordered_map>  // for std::unordered_map

#include "chem/match/qzmatch.h"             // for QZChem::QZMatchBase
#include "chem/match/qzsubsearch.h"         // for QZChem::QZSubSearch
#include "chem/model/qzatombase.h"          // for QZChem::QZAtomBase
#include "chem/model/qzexpr.h"              // for QZChem::QZExprKind, QZChem::QZOperatorExpr
#include "chem/model/qzqatom.h"             // for QZChem::QZQAtomBase
#include "chem/model/qzqmolbase.h"          // for QZChem::QZQMolBase
#include "chem/query/qzexpranalysis.h"      // for QZChem::QZExprDeterminesElement
#include "chem/query/qzexprrecurs.h"        // for QZChem::QZRecursExpr
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

// The expression of the query's only atom, or null when it has another number of atoms.
const QZExprBase* SoleAtomExpr(const QZQMolBase& query) {
  const QZQAtomBase* sole = nullptr;
  for (QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    if (sole != nullptr) return nullptr;
    sole = *atom;
  }
  return sole != nullptr ? sole->GetExpr() : nullptr;
}

const QZQMolBase* PatternOf(const QZExprBase* expr) {
  return &static_cast<const QZRecursExpr*>(expr)->GetSearch().GetPattern();
}

// Collects the recursive operands of a tree of operator nodes of one kind; skipNot lets NOT nodes
// stand among the operands without being collected.
unsigned CollectTree(std::vector<const QZQMolBase*>& patterns, const QZExprBase* root,
                     uint32_t operatorKind, bool skipNot) {
  std::deque<const QZOperatorExpr*> queue{static_cast<const QZOperatorExpr*>(root)};
  while (!queue.empty()) {
    const QZOperatorExpr* node = queue.front();
    queue.pop_front();
    for (const QZExprBase* operand : {node->GetLeft(), node->GetRight()}) {
      const uint32_t kind = operand != nullptr ? operand->GetKind() : 0;
      if (operand != nullptr && kind == QZExprKind::Recurs) {
        patterns.push_back(PatternOf(operand));
      } else if (operand != nullptr && kind == operatorKind) {
        queue.push_back(static_cast<const QZOperatorExpr*>(operand));
      } else if (!(operand != nullptr && skipNot && kind == QZExprKind::Not)) {
        patterns.clear();
        return 0;
      }
    }
  }
  return static_cast<unsigned>(patterns.size());
}

bool FixesElement(const QZExprBase* expr) {
  int element = 0;
  return expr != nullptr && QZExprDeterminesElement(expr, element).IsTrue();
}

}  // namespace

unsigned QZScreenCollectOrAlternatives(std::vector<const QZQMolBase*>& patterns,
                                       const QZQMolBase& query) {
  patterns.clear();
  const QZExprBase* expr = SoleAtomExpr(query);
  if (expr == nullptr) return 0;
  if (expr->GetKind() == QZExprKind::Recurs) {
    patterns.push_back(PatternOf(expr));
    return 1;
  }
  if (expr->GetKind() != QZExprKind::Or) return 0;
  return CollectTree(patterns, expr, QZExprKind::Or, false);
}

unsigned QZScreenCollectAndConjuncts(std::vector<const QZQMolBase*>& patterns,
                                     const QZQMolBase& query) {
  patterns.clear();
  const QZExprBase* expr = SoleAtomExpr(query);
  if (expr == nullptr || expr->GetKind() != QZExprKind::And) return 0;
  return CollectTree(patterns, expr, QZExprKind::And, true);
}

bool QZScreenQueryHasUncertainElement(const QZQMolBase& query) {
  for (QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    if (!FixesElement(atom->GetExpr())) return true;
  }
  return false;
}

bool QZScreenMatchHasUncertainElement(const QZQMolBase& query, const QZMatchBase& match) {
  std::unordered_map<uint32_t, const QZQAtomBase*> byIndex;
  for (QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    byIndex.emplace(atom->GetIdx(), *atom);  // the first atom of an index wins
  }
  for (QZIterHandle<QZAtomBase> target(match.GetTargetAtoms()); target; ++target) {
    const auto found = byIndex.find(target->GetIdx());
    if (found == byIndex.end() || !FixesElement(found->second->GetExpr())) return true;
  }
  return false;
}

}  // namespace QZChem
