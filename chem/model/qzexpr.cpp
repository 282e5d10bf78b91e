// The operator nodes' evaluation, destruction and the tree rebuild that also serves as their deep
// copy, each walking the tree without recursion, and the query-source datum name.
#include "chem/model/qzexpr.h"

#include <array>    // for std::array
#include <cstddef>  // for size_t
#include <memory>   // for std::unique_ptr, std::make_unique
#include <utility>  // for std::move
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"     // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"     // for QZChem::QZBondBase
#include "chem/model/qzexprrebuild.h"  // for QZChem::QZRebuildExpr

namespace QZChem {

namespace {

bool IsOperator(const QZExprBase* node) {
  if (!node) return false;
  const uint32_t kind = node->GetKind();
  return kind == QZExprKind::And || kind == QZExprKind::Or || kind == QZExprKind::Not;
}

// Matching evaluates trees per candidate atom and bond, so the usual shallow trees must not
// allocate: the first frames live inline, deeper ones spill to the heap.
template <class T, size_t InlineCount = 64>
class SmallStack {
 public:
  bool Empty() const { return size_ == 0; }
  T& Back() { return size_ <= InlineCount ? inline_[size_ - 1] : spill_[size_ - 1 - InlineCount]; }
  void Push(const T& value) {
    if (size_ < InlineCount) {
      inline_[size_] = value;
    } else {
      spill_.push_back(value);
    }
    ++size_;
  }
  void Pop() {
    if (size_ > InlineCount) spill_.pop_back();
    --size_;
  }

 private:
  std::array<T, InlineCount> inline_;
  std::vector<T> spill_;
  size_t size_ = 0;
};

// A missing operand (a tree that was never completed) answers false.
template <class Target>
const QZTriState& EvaluateLeaf(const QZExprBase* leaf, const Target* target) {
  return leaf ? leaf->IsEquivalent(target) : QZTriFalse;
}

template <class Target>
const QZTriState& Evaluate(const QZOperatorExpr& root, const Target* target) {
  struct Frame {
    const QZOperatorExpr* node;
    const QZTriState* left;  // null while the left operand is being evaluated
  };
  SmallStack<Frame> stack;
  const QZExprBase* next = &root;
  for (;;) {
    while (IsOperator(next)) {
      const auto* node = static_cast<const QZOperatorExpr*>(next);
      stack.Push({node, nullptr});
      next = node->GetLeft();
    }
    const QZTriState* value = &EvaluateLeaf(next, target);
    bool descend = false;
    while (!stack.Empty() && !descend) {
      Frame& frame = stack.Back();
      const uint32_t kind = frame.node->GetKind();
      if (kind == QZExprKind::Not) {
        value = &QZTriNot(*value);
      } else if (!frame.left) {
        const bool decided = kind == QZExprKind::And ? !value->IsTrue() : value->IsTrue();
        if (!decided) {
          frame.left = value;
          next = frame.node->GetRight();
          descend = true;
          continue;
        }
      } else if (kind == QZExprKind::Or) {
        value = &QZTriOr(*frame.left, *value);
      }
      stack.Pop();
    }
    if (!descend) return *value;
  }
}

std::unique_ptr<QZExprBase> RebuildLeaf(const QZExprBase* leaf, const QZExprLeafReplacer& replace) {
  if (!leaf) return nullptr;
  if (replace) {
    std::unique_ptr<QZExprBase> replacement = replace(*leaf);
    if (replacement) return replacement;
  }
  return std::unique_ptr<QZExprBase>(leaf->CreateCopy());
}

}  // namespace

std::unique_ptr<QZExprBase> QZMakeAndExpr(std::unique_ptr<QZExprBase> left,
                                          std::unique_ptr<QZExprBase> right) {
  auto node = std::make_unique<QZAndExpr>(left.get(), right.get());
  left.release();
  right.release();
  return node;
}

std::unique_ptr<QZExprBase> QZMakeOrExpr(std::unique_ptr<QZExprBase> left,
                                         std::unique_ptr<QZExprBase> right) {
  auto node = std::make_unique<QZOrExpr>(left.get(), right.get());
  left.release();
  right.release();
  return node;
}

std::unique_ptr<QZExprBase> QZMakeNotExpr(std::unique_ptr<QZExprBase> operand) {
  auto node = std::make_unique<QZNotExpr>(operand.get());
  operand.release();
  return node;
}

std::unique_ptr<QZExprBase> QZMakeOperatorExpr(uint32_t kind, std::unique_ptr<QZExprBase> left,
                                               std::unique_ptr<QZExprBase> right) {
  if (kind == QZExprKind::And) return QZMakeAndExpr(std::move(left), std::move(right));
  if (kind == QZExprKind::Or) return QZMakeOrExpr(std::move(left), std::move(right));
  return QZMakeNotExpr(std::move(left));
}

// Right rotations bring every left operand that is an operator up until the node in hand has a
// leaf (or nothing) on its left; then it can go with a bounded amount of work and its right
// operand is next. No stack and no allocation, whatever the depth.
QZOperatorExpr::~QZOperatorExpr() {
  for (QZExprBase* subtree : {left_, right_}) {
    QZExprBase* next = subtree;
    while (IsOperator(next)) {
      auto* node = static_cast<QZOperatorExpr*>(next);
      if (IsOperator(node->left_)) {
        auto* left = static_cast<QZOperatorExpr*>(node->left_);
        node->left_ = left->right_;
        left->right_ = node;
        next = left;
        continue;
      }
      delete node->left_;
      next = node->right_;
      node->left_ = nullptr;
      node->right_ = nullptr;
      delete node;
    }
    delete next;
  }
}

const QZTriState& QZOperatorExpr::IsEquivalent(const QZBondBase* bond) const {
  return Evaluate(*this, bond);
}

const QZTriState& QZOperatorExpr::IsEquivalent(const QZAtomBase* atom) const {
  return Evaluate(*this, atom);
}

QZExprBase* QZOperatorExpr::CreateCopy() const {
  return QZRebuildExpr(this, nullptr).release();
}

// Post-order: every operand is rebuilt before the node that joins them. The finished operands are
// owned by `built` until joined, so an allocation failure destroys them on the way out.
std::unique_ptr<QZExprBase> QZRebuildExpr(const QZExprBase* expr,
                                          const QZExprLeafReplacer& replace) {
  if (!IsOperator(expr)) return RebuildLeaf(expr, replace);
  struct Frame {
    const QZOperatorExpr* node;
    int operandsStarted;
  };
  SmallStack<Frame> stack;
  std::vector<std::unique_ptr<QZExprBase>> built;
  stack.Push({static_cast<const QZOperatorExpr*>(expr), 0});
  while (!stack.Empty()) {
    Frame& frame = stack.Back();
    const QZOperatorExpr* node = frame.node;
    const int operandCount = node->GetKind() == QZExprKind::Not ? 1 : 2;
    if (frame.operandsStarted < operandCount) {
      const QZExprBase* operand = frame.operandsStarted == 0 ? node->GetLeft() : node->GetRight();
      ++frame.operandsStarted;
      if (IsOperator(operand)) {
        stack.Push({static_cast<const QZOperatorExpr*>(operand), 0});
      } else {
        built.push_back(RebuildLeaf(operand, replace));
      }
      continue;
    }
    std::unique_ptr<QZExprBase> right;
    if (operandCount == 2) {
      right = std::move(built.back());
      built.pop_back();
    }
    std::unique_ptr<QZExprBase> left = std::move(built.back());
    built.pop_back();
    built.push_back(QZMakeOperatorExpr(node->GetKind(), std::move(left), std::move(right)));
    stack.Pop();
  }
  return std::move(built.back());
}

const char* QZQuerySourceTagName() {
  return "__query_source";
}

}  // namespace QZChem
