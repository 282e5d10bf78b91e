// The post-order walk that every expression analysis runs (second operand before first, each
// node combining its operands' answers by the analysis' own rules), and the element of the leaves
// that fix one. Private to the analyses.
#ifndef QZ_CHEM_QUERY_QZEXPRANALYSISTREE_H
#define QZ_CHEM_QUERY_QZEXPRANALYSISTREE_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/model/qzexpr.h"      // for QZChem::QZExprBase, QZChem::QZOperatorExpr
#include "chem/model/qztristate.h"  // for QZChem::QZTriState

namespace QZChem {

// What one node answers: the three-valued state and the value slot as the node leaves it.
template <class Value>
struct QZExprAnswer {
  const QZTriState* state;
  Value value;
};

// Rules is a class with
//   using Value = ...;  (copyable; the slot an answer writes its fixed value into)
//   const QZTriState& Leaf(const QZExprBase& leaf, Value& slot) const;
//   Value FirstOperandStart(const QZOperatorExpr& node, const Value& nodeStart,
//                           const Value& secondValue) const;
//   QZExprAnswer<Value> Combine(const QZOperatorExpr& node, const QZExprAnswer<Value>& first,
//                               const QZExprAnswer<Value>& second, const Value& nodeStart) const;
//   QZExprAnswer<Value> Negate(const QZExprAnswer<Value>& operand, const Value& nodeStart) const;
// Every operand starts from a slot: the second from its node's, the first from whatever
// FirstOperandStart picks (the node's own for separate slots, the second operand's result for a
// shared one). A null tree or operand answers false and leaves its slot alone.
//
// Stored trees can be hundreds of thousands of levels deep, so the walk keeps its frames on the
// heap; the analyses only call back into themselves for the sub-pattern of a recursive leaf.
template <class Rules>
const QZTriState& QZAnalyseExpr(const QZExprBase* root, typename Rules::Value& value,
                                const Rules& rules) {
  using Value = typename Rules::Value;
  using Answer = QZExprAnswer<Value>;
  struct Frame {
    const QZOperatorExpr* node;
    Value start;
    Answer second;
    bool secondDone;  // NOT has one operand and goes straight to Negate
  };
  auto isOperator = [](const QZExprBase* node) {
    if (!node) return false;
    const uint32_t kind = node->GetKind();
    return kind == QZExprKind::And || kind == QZExprKind::Or || kind == QZExprKind::Not;
  };

  std::vector<Frame> stack;
  const QZExprBase* next = root;
  Value nextStart = value;
  for (;;) {
    while (isOperator(next)) {
      const auto* node = static_cast<const QZOperatorExpr*>(next);
      const bool unary = node->GetKind() == QZExprKind::Not;
      stack.push_back(Frame{node, nextStart, Answer{&QZTriFalse, nextStart}, unary});
      next = unary ? node->GetLeft() : node->GetRight();
    }
    Answer answer{&QZTriFalse, nextStart};
    if (next) answer.state = &rules.Leaf(*next, answer.value);

    bool descend = false;
    while (!stack.empty() && !descend) {
      Frame& frame = stack.back();
      if (!frame.secondDone) {
        frame.secondDone = true;
        frame.second = answer;
        nextStart = rules.FirstOperandStart(*frame.node, frame.start, answer.value);
        next = frame.node->GetLeft();
        descend = true;
        continue;
      }
      answer = frame.node->GetKind() == QZExprKind::Not
                   ? rules.Negate(answer, frame.start)
                   : rules.Combine(*frame.node, answer, frame.second, frame.start);
      stack.pop_back();
    }
    if (!descend) {
      value = answer.value;
      return *answer.state;
    }
  }
}

// The element leaves (kinds 5, 6 and 40 to 45) give true with their atomic number; every other
// node false.
bool QZExprLeafElement(const QZExprBase& leaf, int& element);

}  // namespace QZChem

#endif
