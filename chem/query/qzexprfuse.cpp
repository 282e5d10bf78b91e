// The fusion shape, walked with an explicit stack, and the rule tables of the pass after a SMARTS
// parse.
#include "chem/query/qzexprfuse.h"

#include <algorithm>  // for std::min
#include <iterator>   // for std::size
#include <limits>     // for std::numeric_limits
#include <utility>    // for std::move
#include <vector>     // for std::vector

#include "chem/model/qzexpr.h"         // for QZChem::QZAndExpr, QZChem::QZNotExpr
#include "chem/query/qzexpratom.h"     // for the atom primitives
#include "chem/query/qzexprbond.h"     // for the bond and shared primitives
#include "chem/query/qzexprfused.h"    // for the fused primitives
#include "chem/query/qzexprwalkers.h"  // for QZChem::QZExprNodeCount

namespace QZChem {

namespace {

uint32_t SaturatingSum(uint32_t a, uint32_t b, uint32_t c) {
  const uint64_t sum = uint64_t{a} + b + c;
  return static_cast<uint32_t>(std::min<uint64_t>(sum, std::numeric_limits<uint32_t>::max()));
}

// One subtree after fusion: its original, the node counts before and after, and the new tree,
// or none when the original stands. A new tree with as many nodes as the original is a plain
// copy of it; it is handed up instead of copying the original again, which keeps long chains
// linear.
struct Part {
  const QZExprBase* original;
  uint32_t originalCount;
  uint32_t count;
  QZFusedExpr fused;
};

class Fuser {
 public:
  explicit Fuser(const QZFuseVariant& variant) : variant_(variant) {}

  QZFusedExpr Run(const QZExprBase& root) {
    struct Frame {
      const QZOperatorExpr* node;
      int operandsEntered;
    };
    std::vector<Frame> frames;
    std::vector<Part> parts;
    auto enter = [&](const QZExprBase* node) {
      if (IsFusedThrough(node)) {
        frames.push_back({static_cast<const QZOperatorExpr*>(node), 0});
      } else {
        parts.push_back(Stand(node));
      }
    };

    enter(&root);
    while (!frames.empty()) {
      Frame& frame = frames.back();
      const QZOperatorExpr* node = frame.node;
      const bool isNot = node->GetKind() == QZExprKind::Not;
      const int operandCount = isNot ? 1 : 2;
      if (frame.operandsEntered < operandCount) {
        const QZExprBase* operand = frame.operandsEntered == 0 ? node->GetLeft() : node->GetRight();
        ++frame.operandsEntered;
        enter(operand);  // may grow frames, so frame is not used after this
        continue;
      }
      frames.pop_back();
      if (isNot) {
        Part operand = std::move(parts.back());
        parts.pop_back();
        parts.push_back(FinishNot(*node, std::move(operand)));
      } else {
        Part right = std::move(parts.back());
        parts.pop_back();
        Part left = std::move(parts.back());
        parts.pop_back();
        parts.push_back(FinishAnd(*node, std::move(left), std::move(right)));
      }
    }
    Part& result = parts.back();
    const bool changed = result.fused && result.count < result.originalCount;
    if (root.GetKind() == QZExprKind::And || changed) return std::move(result.fused);
    return nullptr;
  }

 private:
  static bool IsOperator(const QZExprBase* node) {
    if (!node) return false;
    const uint32_t kind = node->GetKind();
    return kind == QZExprKind::And || kind == QZExprKind::Or || kind == QZExprKind::Not;
  }

  // ANDs, and NOTs over an AND or NOT in the variants that fuse below a NOT.
  bool IsFusedThrough(const QZExprBase* node) const {
    if (!node) return false;
    if (node->GetKind() == QZExprKind::And) return true;
    if (node->GetKind() != QZExprKind::Not || !variant_.fuseUnderNot) return false;
    const QZExprBase* operand = static_cast<const QZOperatorExpr*>(node)->GetLeft();
    return operand &&
           (operand->GetKind() == QZExprKind::And || operand->GetKind() == QZExprKind::Not);
  }

  // A subtree the walk does not enter: only a NOT of a single leaf may still change.
  Part Stand(const QZExprBase* node) const {
    const uint32_t count = node ? QZExprNodeCount(*node) : 0;
    Part part{node, count, count, nullptr};
    if (node && node->GetKind() == QZExprKind::Not && variant_.negateLeaf) {
      const QZExprBase* operand = static_cast<const QZOperatorExpr*>(node)->GetLeft();
      if (operand && !IsOperator(operand) && QZExprNodeCount(*operand) == 1) {
        part.fused = variant_.negateLeaf(*operand);
        if (part.fused) part.count = 1;
      }
    }
    return part;
  }

  static const QZExprBase* Current(const Part& part) {
    return part.fused ? part.fused.get() : part.original;
  }
  static QZFusedExpr Own(Part& part) {
    if (part.fused) return std::move(part.fused);
    return QZFusedExpr(part.original ? part.original->CreateCopy() : nullptr);
  }

  Part FinishAnd(const QZOperatorExpr& node, Part left, Part right) const {
    Part part{&node, SaturatingSum(1, left.originalCount, right.originalCount),
              SaturatingSum(1, left.count, right.count), nullptr};
    if (left.count == 1 && right.count == 1) {
      if (QZFusedExpr leaf = ApplyRules(*Current(left), *Current(right))) {
        part.fused = std::move(leaf);
        part.count = 1;
        return part;
      }
    }
    QZFusedExpr first = Own(left);
    QZFusedExpr second = Own(right);
    part.fused = QZMakeAndExpr(std::move(first), std::move(second));
    return part;
  }

  // A NOT keeps its operand's fusion only when that made the operand smaller.
  Part FinishNot(const QZOperatorExpr& node, Part operand) const {
    Part part{&node, SaturatingSum(1, operand.originalCount, 0),
              SaturatingSum(1, operand.count, 0), nullptr};
    // Unchanged, the operand's copy still serves the parent in place of a fresh one.
    QZFusedExpr inner = Own(operand);
    part.fused = QZMakeNotExpr(std::move(inner));
    return part;
  }

  QZFusedExpr ApplyRules(const QZExprBase& left, const QZExprBase& right) const {
    const uint32_t leftKind = left.GetKind();
    const uint32_t rightKind = right.GetKind();
    auto fits = [](uint32_t ruleKind, uint32_t kind) {
      return ruleKind == QZFuseAnyKind || ruleKind == kind;
    };
    for (size_t i = 0; i < variant_.ruleCount; ++i) {
      const QZFuseRule& rule = variant_.rules[i];
      QZFusedExpr leaf;
      if (fits(rule.first, leftKind) && fits(rule.second, rightKind)) {
        leaf = rule.make(left, right);
      } else if (!rule.ordered && fits(rule.first, rightKind) && fits(rule.second, leftKind)) {
        leaf = rule.make(right, left);
      }
      if (leaf) return leaf;
    }
    return nullptr;
  }

  const QZFuseVariant& variant_;
};

template <class Leaf>
const Leaf& As(const QZExprBase& leaf) {
  return static_cast<const Leaf&>(leaf);
}

QZFusedExpr CopyOf(const QZExprBase& leaf) { return QZFusedExpr(leaf.CreateCopy()); }

// In the atom rules the element leaf is QZElementExpr, the aromatic element QZAromElemExpr.
const QZFuseRule atomRules[] = {
    {QZExprKind::Element, QZExprKind::Ring, false,
     [](const QZExprBase& element, const QZExprBase& ring) -> QZFusedExpr {
       return std::make_unique<QZRingElemExpr>(As<QZElementExpr>(element).GetAtomicNum(),
                                               As<QZRingExpr>(ring).GetInRing());
     }},
    // Only an open-ended hydrogen count is a minimum.
    {QZExprKind::Element, QZExprKind::HCount, false,
     [](const QZExprBase& element, const QZExprBase& hcount) -> QZFusedExpr {
       const auto& bounds = As<QZHCountExpr>(hcount);
       if (bounds.GetMinimum() < 0 || bounds.GetMaximum() >= 0) return nullptr;
       return std::make_unique<QZElemMinHCountExpr>(As<QZElementExpr>(element).GetAtomicNum(),
                                                    bounds.GetMinimum());
     }},
    {QZExprKind::Element, QZExprKind::MinHCount, false,
     [](const QZExprBase& element, const QZExprBase& minimum) -> QZFusedExpr {
       return std::make_unique<QZElemMinHCountExpr>(As<QZElementExpr>(element).GetAtomicNum(),
                                                    As<QZMinHCountExpr>(minimum).GetMinimum());
     }},
    {QZExprKind::Element, QZExprKind::Charge, false,
     [](const QZExprBase& element, const QZExprBase& charge) -> QZFusedExpr {
       return std::make_unique<QZElemChargeExpr>(As<QZElementExpr>(element).GetAtomicNum(),
                                                 As<QZChargeExpr>(charge).GetCharge());
     }},
    {QZExprKind::Element, QZExprKind::MinDegree, false,
     [](const QZExprBase& element, const QZExprBase& degree) -> QZFusedExpr {
       return std::make_unique<QZElemMinDegreeExpr>(As<QZElementExpr>(element).GetAtomicNum(),
                                                    As<QZMinDegreeExpr>(degree).GetMinimum());
     }},
    {QZExprKind::AromElem, QZExprKind::MinDegree, false,
     [](const QZExprBase& element, const QZExprBase& degree) -> QZFusedExpr {
       const auto& aromElem = As<QZAromElemExpr>(element);
       return std::make_unique<QZAromElemMinDegreeExpr>(
           aromElem.GetAtomicNum(), aromElem.GetAromatic(), As<QZMinDegreeExpr>(degree).GetMinimum());
     }},
    {QZExprKind::AromElem, QZExprKind::Ring, false,
     [](const QZExprBase& element, const QZExprBase& ring) -> QZFusedExpr {
       const auto& aromElem = As<QZAromElemExpr>(element);
       return std::make_unique<QZAromRingElemExpr>(aromElem.GetAtomicNum(), aromElem.GetAromatic(),
                                                   As<QZRingExpr>(ring).GetInRing());
     }},
};

// The constant adds nothing to an AND, so the other leaf stands alone.
const QZFuseRule bondRules[] = {
    {QZFuseAnyKind, QZExprKind::Const, true,
     [](const QZExprBase& left, const QZExprBase&) { return CopyOf(left); }},
    {QZExprKind::Const, QZFuseAnyKind, true,
     [](const QZExprBase&, const QZExprBase& right) { return CopyOf(right); }},
    // The fused leaf admits every aromatic bond whatever its ring flag, which for the ring bonds
    // the ring post-pass marks is the same as the AND (aromatic bonds lie in rings). Fused with a
    // clear flag it would admit aromatic ring bonds that the AND refuses, so that pair stays.
    {QZExprKind::Ring, QZExprKind::DefaultEdge, false,
     [](const QZExprBase& ring, const QZExprBase&) -> QZFusedExpr {
       if (!As<QZRingExpr>(ring).GetInRing()) return nullptr;
       return std::make_unique<QZRingDefaultEdgeExpr>(true);
     }},
    {QZExprKind::BondOrder, QZExprKind::Ring, false,
     [](const QZExprBase& order, const QZExprBase& ring) -> QZFusedExpr {
       return std::make_unique<QZRingBondOrderExpr>(As<QZBondOrderExpr>(order).GetOrder(),
                                                    As<QZRingExpr>(ring).GetInRing());
     }},
    {QZExprKind::BondOrder, QZExprKind::Aromatic, false,
     [](const QZExprBase& order, const QZExprBase& aromatic) -> QZFusedExpr {
       return std::make_unique<QZAromBondOrderExpr>(As<QZBondOrderExpr>(order).GetOrder(),
                                                    As<QZAromaticExpr>(aromatic).GetAromatic());
     }},
};

// The screen pass fuses what the screen counters read in one leaf: element with aromaticity,
// degree or charge, then the aromatic element with ring membership or degree.
const QZFuseRule screenAtomRules[] = {
    {QZExprKind::Element, QZExprKind::Aromatic, false,
     [](const QZExprBase& element, const QZExprBase& aromatic) -> QZFusedExpr {
       return std::make_unique<QZAromElemExpr>(As<QZAromaticExpr>(aromatic).GetAromatic(),
                                               As<QZElementExpr>(element).GetAtomicNum());
     }},
    atomRules[4],  // element and minimum degree
    atomRules[3],  // element and charge
    atomRules[6],  // aromatic element and ring
    atomRules[5],  // aromatic element and minimum degree
};

const QZFuseRule screenBondRules[] = {
    bondRules[4],  // order and aromaticity
    bondRules[3],  // order and ring
    {QZExprKind::Ring, QZExprKind::AromBondOrder, false,
     [](const QZExprBase& ring, const QZExprBase& order) -> QZFusedExpr {
       const auto& aromOrder = As<QZAromBondOrderExpr>(order);
       return std::make_unique<QZAromRingBondOrderExpr>(
           aromOrder.GetOrder(), aromOrder.GetAromatic(), As<QZRingExpr>(ring).GetInRing());
     }},
};

QZFusedExpr NegateRing(const QZExprBase& leaf) {
  if (leaf.GetKind() != QZExprKind::Ring) return nullptr;
  return std::make_unique<QZRingExpr>(!As<QZRingExpr>(leaf).GetInRing());
}

QZFusedExpr NegateRingOrAromatic(const QZExprBase& leaf) {
  if (leaf.GetKind() != QZExprKind::Aromatic) return NegateRing(leaf);
  return std::make_unique<QZAromaticExpr>(!As<QZAromaticExpr>(leaf).GetAromatic());
}

const QZFuseVariant atomVariant{atomRules, std::size(atomRules), NegateRing, false};
const QZFuseVariant bondVariant{bondRules, std::size(bondRules), NegateRingOrAromatic, true};
const QZFuseVariant screenAtomVariant{screenAtomRules, std::size(screenAtomRules), nullptr, false};
const QZFuseVariant screenBondVariant{screenBondRules, std::size(screenBondRules), nullptr, false};

}  // namespace

QZFusedExpr QZFuseExpr(const QZExprBase& expr, const QZFuseVariant& variant) {
  return Fuser(variant).Run(expr);
}

QZFusedExpr QZFuseAtomExpr(const QZExprBase& expr) { return QZFuseExpr(expr, atomVariant); }

QZFusedExpr QZFuseBondExpr(const QZExprBase& expr) { return QZFuseExpr(expr, bondVariant); }

QZFusedExpr QZFuseAtomExprForScreen(const QZExprBase& expr) {
  return QZFuseExpr(expr, screenAtomVariant);
}

QZFusedExpr QZFuseBondExprForScreen(const QZExprBase& expr) {
  return QZFuseExpr(expr, screenBondVariant);
}

}  // namespace QZChem
