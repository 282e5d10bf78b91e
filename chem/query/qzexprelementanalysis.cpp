// The analyses that ask whether a tree keeps the atoms it matches within a set of elements: the
// halogens, or a set given by the caller. Both look into recursive sub-patterns, whose first atom
// is the matched atom: only that atom's expression speaks for the atom matched. The other atoms of
// a pattern are its neighbours, and an element they fix says nothing about the matched atom.
#include <cstdint>  // for uint32_t

#include "chem/model/qzexpr.h"              // for QZChem::QZExprBase, QZChem::QZExprKind
#include "chem/model/qzqatom.h"             // for QZChem::QZQAtomBase
#include "chem/model/qzqmolbase.h"          // for QZChem::QZQMolBase
#include "chem/query/qzexpranalysis.h"      // for QZChem::QZExprDeterminesHalogen
#include "chem/query/qzexpranalysistree.h"  // for QZChem::QZAnalyseExpr, QZChem::QZExprLeafElement
#include "chem/query/qzexpratom.h"          // for QZChem::QZAllowedElementsExpr
#include "chem/query/qzexprrecurs.h"        // for QZChem::QZRecursExpr
#include "foundation/qzbitvector.h"         // for QZSystem::QZBitVector
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

// These analyses fix no value; the slot is empty.
struct NoValue {};
using Answer = QZExprAnswer<NoValue>;

bool IsHalogen(int element) {
  return element == 9 || element == 17 || element == 35 || element == 53;
}

// An element leaf of element 0 (any atom) decides nothing here.
bool ReadElement(const QZExprBase& leaf, int& element) {
  return QZExprLeafElement(leaf, element) && element != 0;
}

// An element (or aromatic element) primitive that holds, ANDed with a recursive pattern: the
// element alone keeps the atom in the set, whatever the pattern adds.
bool IsElementBeforeRecursion(const QZOperatorExpr& node, const Answer& first) {
  const QZExprBase* left = node.GetLeft();
  const QZExprBase* right = node.GetRight();
  if (!left || !right || !first.state->IsTrue()) return false;
  const uint32_t kind = left->GetKind();
  return (kind == QZExprKind::Element || kind == QZExprKind::AromElem) &&
         right->GetKind() == QZExprKind::Recurs;
}

// The answer of the recursive leaf's anchor atom (the pattern's first atom); maybe for a pattern
// without atoms.
template <class AtomTest>
const QZTriState& AnchorAtom(const QZExprBase& recursive, AtomTest test) {
  const QZQMolBase& pattern = static_cast<const QZRecursExpr&>(recursive).GetSearch().GetPattern();
  QZSystem::QZIterHandle<QZQAtomBase> anchor(pattern.GetQAtoms());
  return anchor ? test(anchor->GetExpr()) : QZTriMaybe;
}

// What both analyses share: no value slot, and AND and OR. An OR stays within the set only when
// both sides do; an AND as soon as one side does and neither leaves it.
class ElementSetRules {
 public:
  using Value = NoValue;
  NoValue FirstOperandStart(const QZOperatorExpr&, const NoValue&, const NoValue&) const {
    return {};
  }

  Answer Combine(const QZOperatorExpr& node, const Answer& first, const Answer& second,
                 const NoValue&) const {
    const bool firstTrue = first.state->IsTrue();
    const bool secondTrue = second.state->IsTrue();
    if (node.GetKind() == QZExprKind::Or) return {&QZTriOf(firstTrue && secondTrue), {}};
    if (IsElementBeforeRecursion(node, first)) return {&QZTriTrue, {}};
    if (first.state->IsFalse() || second.state->IsFalse()) return {&QZTriFalse, {}};
    return {firstTrue || secondTrue ? &QZTriTrue : &QZTriMaybe, {}};
  }
};

class HalogenRules : public ElementSetRules {
 public:
  const QZTriState& Leaf(const QZExprBase& leaf, NoValue&) const {
    switch (leaf.GetKind()) {
      case QZExprKind::Const:
        return QZTriFalse;
      case QZExprKind::Halogen:
        return QZTriTrue;
      case QZExprKind::Recurs:
        return AnchorAtom(leaf, QZExprDeterminesHalogen);
      case QZExprKind::AllowedElements: {
        const auto& allowed = static_cast<const QZAllowedElementsExpr&>(leaf).GetAllowed();
        bool onlyHalogens = allowed.CountBits() > 0;
        for (uint32_t bit = allowed.FirstBit(); onlyHalogens && bit != QZSystem::QZBitVector::NoBit;
             bit = allowed.NextBit(bit)) {
          onlyHalogens = IsHalogen(static_cast<int>(bit));
        }
        return QZTriOf(onlyHalogens);
      }
      default:
        break;
    }
    int element = 0;
    return ReadElement(leaf, element) ? QZTriOf(IsHalogen(element)) : QZTriMaybe;
  }

  // A negation admits every element but a few, halogen or not.
  Answer Negate(const Answer&, const NoValue&) const { return {&QZTriFalse, {}}; }
};

class AgainstQueryRules : public ElementSetRules {
 public:
  AgainstQueryRules(const QZSystem::QZBitVector& elements, bool followRecursion)
      : elements_(elements), followRecursion_(followRecursion) {}

  const QZTriState& Leaf(const QZExprBase& leaf, NoValue&) const {
    switch (leaf.GetKind()) {
      case QZExprKind::Const:
        return QZTriFalse;
      case QZExprKind::Recurs:
        if (!followRecursion_) return QZTriFalse;
        return AnchorAtom(leaf, [this](const QZExprBase* expr) -> const QZTriState& {
          return QZExprEvaluateAgainstQuery(expr, elements_, followRecursion_);
        });
      case QZExprKind::AllowedElements: {
        const auto& allowed = static_cast<const QZAllowedElementsExpr&>(leaf).GetAllowed();
        bool within = allowed.CountBits() > 0;
        for (uint32_t bit = allowed.FirstBit(); within && bit != QZSystem::QZBitVector::NoBit;
             bit = allowed.NextBit(bit)) {
          within = elements_.IsBitSet(bit);
        }
        return QZTriOf(within);
      }
      default:
        break;
    }
    int element = 0;
    if (!ReadElement(leaf, element)) return QZTriMaybe;
    return QZTriOf(element > 0 && elements_.IsBitSet(static_cast<uint32_t>(element)));
  }

  Answer Negate(const Answer& operand, const NoValue&) const {
    return {*operand.state == QZTriMaybe ? &QZTriMaybe : &QZTriFalse, {}};
  }

 private:
  const QZSystem::QZBitVector& elements_;
  bool followRecursion_;
};

}  // namespace

const QZTriState& QZExprDeterminesHalogen(const QZExprBase* expr) {
  NoValue none;
  return QZAnalyseExpr(expr, none, HalogenRules());
}

const QZTriState& QZExprEvaluateAgainstQuery(const QZExprBase* expr,
                                             const QZSystem::QZBitVector& elements,
                                             bool followRecursion) {
  NoValue none;
  return QZAnalyseExpr(expr, none, AgainstQueryRules(elements, followRecursion));
}

const QZTriState& QZExprDeterminesElementInSet(const QZExprBase* expr,
                                               const QZSystem::QZBitVector& elements,
                                               bool followRecursion) {
  return QZExprEvaluateAgainstQuery(expr, elements, followRecursion);
}

}  // namespace QZChem
