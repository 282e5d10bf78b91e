// The post-order rebuild of a tree with leaves swapped through a callback.
#include "chem/smiles/qzsmartsexprrebuild.h"

#include <utility>  // for std::move
#include <vector>   // for std::vector

#include "chem/search/qzexpr.h"  // for QZChem::QZExprBase, QZChem::QZOperatorExpr, QZChem::QZExprKind

namespace QZChem {

namespace {

// The replacer is never called for a null leaf; null comes straight back.
std::unique_ptr<QZExprBase> RebuildLeaf(const QZExprBase* leaf,
                                        const QZSmartsLeafReplacer& replace) {
  if (!leaf) return nullptr;
  std::unique_ptr<QZExprBase> replacement = replace(*leaf);
  if (replacement) return replacement;
  return std::unique_ptr<QZExprBase>(leaf->CreateCopy());
}

}  // namespace

std::unique_ptr<QZExprBase> QZSmartsRebuildExpr(const QZExprBase* expr,
                                                const QZSmartsLeafReplacer& replace) {
  const auto* root = dynamic_cast<const QZOperatorExpr*>(expr);
  // A null expr also lands here, since the cast of null is null, so the loop below starts with an
  // operator.
  if (!root) return RebuildLeaf(expr, replace);

  struct Frame {
    const QZOperatorExpr* node;
    int operandsStarted;
  };
  std::vector<Frame> stack{{root, 0}};
  // Finished operands wait here, in order, until the node that joins them is rebuilt.
  std::vector<std::unique_ptr<QZExprBase>> built;
  while (!stack.empty()) {
    Frame& frame = stack.back();
    const QZOperatorExpr* node = frame.node;
    const uint32_t kind = node->GetKind();
    const int operandCount = kind == QZExprKind::Not ? 1 : 2;
    if (frame.operandsStarted < operandCount) {
      const QZExprBase* operand = frame.operandsStarted == 0 ? node->GetLeft() : node->GetRight();
      // Counted before the push below, which may reallocate the stack and leave frame dangling.
      ++frame.operandsStarted;
      if (const auto* inner = dynamic_cast<const QZOperatorExpr*>(operand)) {
        stack.push_back({inner, 0});
      } else {
        // A missing operand still pushes a null entry, so each operand has one entry and the pops
        // below stay aligned.
        built.push_back(RebuildLeaf(operand, replace));
      }
      continue;
    }
    std::unique_ptr<QZExprBase> right;
    if (operandCount == 2) {
      // The right operand finished last, so it is on top. For A and (B or C), built goes A, B, C,
      // then A, (B or C), then the whole tree.
      right = std::move(built.back());
      built.pop_back();
    }
    std::unique_ptr<QZExprBase> left = std::move(built.back());
    built.pop_back();
    built.push_back(QZMakeOperatorExpr(kind, std::move(left), std::move(right)));
    stack.pop_back();
  }
  // Each operator replaces its operands with one entry, so only the root's tree remains.
  return std::move(built.back());
}

}  // namespace QZChem
