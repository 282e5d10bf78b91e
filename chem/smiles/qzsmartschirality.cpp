// The chirality of a pattern's leading atom: its '@' or '@@' counts the implicit hydrogen as the
// first neighbour, where elsewhere it comes right after the atom before; the values swap so that
// the stored value reads in the same neighbour order as everywhere else.
#include <memory>         // for std::unique_ptr, std::make_unique
#include <unordered_map>  // for std::unordered_map
#include <unordered_set>  // for std::unordered_set
#include <vector>         // for std::vector

#include "chem/model/qzexpr.h"         // for QZChem::QZOperatorExpr, QZChem::QZExprKind
#include "chem/model/qzexprrebuild.h"  // for QZChem::QZRebuildExpr
#include "chem/query/qzexpratom.h"     // for QZChem::QZHCountExpr
#include "chem/query/qzexprbond.h"     // for QZChem::QZStereoExpr
#include "chem/smiles/qzsmartssteps.h"

namespace QZChem {

namespace {


bool IsChirality(const QZExprBase& expr) {
  const auto* stereo = dynamic_cast<const QZStereoExpr*>(&expr);
  return stereo && (stereo->GetStereo() == QZSmartsRightHanded ||
                    stereo->GetStereo() == QZSmartsLeftHanded);
}

// A bare 'H' (both bounds open) or "H1".
bool IsExactlyOneHydrogen(const QZExprBase& expr) {
  const auto* count = dynamic_cast<const QZHCountExpr*>(&expr);
  if (!count) return false;
  const int low = count->GetMinimum();
  const int high = count->GetMaximum();
  return (low < 0 && high < 0) || (low == 1 && high == 1);
}

bool IsAnd(const QZExprBase* expr) {
  return expr && expr->GetKind() == QZExprKind::And;
}

// What a node holds directly or through nested conjunctions (an OR or NOT in between hides it).
struct Holds {
  bool chirality = false;
  bool oneHydrogen = false;
};

using HoldsMap = std::unordered_map<const QZExprBase*, Holds>;

// Post-order over the whole tree, so every node's entry is ready before its parent's.
HoldsMap ConjunctionContents(const QZExprBase& root) {
  HoldsMap holds;
  struct Frame {
    const QZExprBase* node;
    bool expanded;
  };
  std::vector<Frame> stack{{&root, false}};
  while (!stack.empty()) {
    const Frame frame = stack.back();
    stack.pop_back();
    const auto* op = dynamic_cast<const QZOperatorExpr*>(frame.node);
    if (!op) {
      holds[frame.node] = {IsChirality(*frame.node), IsExactlyOneHydrogen(*frame.node)};
      continue;
    }
    if (!frame.expanded) {
      stack.push_back({op, true});
      for (const QZExprBase* operand : {op->GetLeft(), op->GetRight()}) {
        if (operand) stack.push_back({operand, false});
      }
      continue;
    }
    Holds& mine = holds[op];
    if (!IsAnd(op)) continue;
    for (const QZExprBase* operand : {op->GetLeft(), op->GetRight()}) {
      if (!operand) continue;
      const Holds& theirs = holds[operand];
      mine.chirality = mine.chirality || theirs.chirality;
      mine.oneHydrogen = mine.oneHydrogen || theirs.oneHydrogen;
    }
  }
  return holds;
}

// Every chirality leaf reachable from subtree through conjunctions only.
void CollectChirality(const QZExprBase* subtree, std::unordered_set<const QZExprBase*>& found) {
  std::vector<const QZExprBase*> stack{subtree};
  while (!stack.empty()) {
    const QZExprBase* node = stack.back();
    stack.pop_back();
    if (!node) continue;
    if (IsAnd(node)) {
      const auto* op = static_cast<const QZOperatorExpr*>(node);
      stack.push_back(op->GetLeft());
      stack.push_back(op->GetRight());
    } else if (IsChirality(*node)) {
      found.insert(node);
    }
  }
}

// The walk goes through both operands of an OR and the operand of a NOT; a conjunction with the
// chirality on one side and the single hydrogen on the other is where the swap applies, and the
// walk ends there.
std::unordered_set<const QZExprBase*> ChiralityToSwap(const QZExprBase& root) {
  const HoldsMap holds = ConjunctionContents(root);
  std::unordered_set<const QZExprBase*> found;
  std::vector<const QZExprBase*> stack{&root};
  while (!stack.empty()) {
    const auto* op = dynamic_cast<const QZOperatorExpr*>(stack.back());
    stack.pop_back();
    if (!op) continue;
    const QZExprBase* left = op->GetLeft();
    const QZExprBase* right = op->GetRight();
    if (IsAnd(op) && left && right) {
      const Holds& l = holds.at(left);
      const Holds& r = holds.at(right);
      if (l.chirality && r.oneHydrogen) {
        CollectChirality(left, found);
        continue;
      }
      if (r.chirality && l.oneHydrogen) {
        CollectChirality(right, found);
        continue;
      }
    }
    if (left) stack.push_back(left);
    if (right) stack.push_back(right);
  }
  return found;
}

}  // namespace

std::unique_ptr<QZExprBase> QZSmartsFlipLeadingChirality(std::unique_ptr<QZExprBase> expr) {
  if (!expr) return expr;
  const std::unordered_set<const QZExprBase*> swap = ChiralityToSwap(*expr);
  if (swap.empty()) return expr;
  return QZRebuildExpr(expr.get(), [&swap](const QZExprBase& leaf) {
    std::unique_ptr<QZExprBase> flipped;
    if (swap.count(&leaf)) {
      const int value = static_cast<const QZStereoExpr&>(leaf).GetStereo();
      flipped = std::make_unique<QZStereoExpr>(value == QZSmartsLeftHanded ? QZSmartsRightHanded
                                                                           : QZSmartsLeftHanded);
    }
    return flipped;
  });
}

}  // namespace QZChem
