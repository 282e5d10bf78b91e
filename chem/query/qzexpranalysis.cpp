// The analyses that ask whether a tree fixes one value (element, bond order, aromaticity, ring
// membership, connectivity, degree, charge, hydrogen counts, ring size): per analysis a leaf rule
// and one of the AND, OR and NOT combinations below.
#include "chem/query/qzexpranalysis.h"

#include "chem/model/qzexpr.h"              // for QZChem::QZExprBase, QZChem::QZExprKind
#include "chem/query/qzexpranalysistree.h"  // for QZChem::QZAnalyseExpr
#include "chem/query/qzexpratom.h"          // for the atom primitives
#include "chem/query/qzexprbond.h"          // for the bond and shared primitives
#include "chem/query/qzexprfused.h"         // for the fused primitives

namespace QZChem {

namespace {

// AND, in all analyses but the hydrogen count: false when both operands are false or both fix
// different values; else the value of a true operand (the first when both are true); else maybe.
// Hydrogen count: both operands write one shared slot (second operand, then first), and any false
// operand makes the AND false.
enum class AndRule { Conjoin, SharedSlot };
// OR: Equal is true only when both operands fix the same value, maybe when both are maybe, false
// otherwise. Partial also lets a true operand beside a maybe one pass its value on as maybe, and
// is false for two different fixed values.
enum class OrRule { Equal, Partial };
// NOT: either always false, or the operand's answer negated with its value passed through.
enum class NotRule { False, Negate };

// The hydrogen-count slot: the count and whether it came from a bare H (both bounds open).
struct HCountValue {
  int count;
  bool bareH;
};

bool SameValue(int a, int b) { return a == b; }
bool SameValue(bool a, bool b) { return a == b; }
bool SameValue(const HCountValue& a, const HCountValue& b) { return a.count == b.count; }

template <class V>
class ValueRules {
 public:
  using Value = V;
  using Answer = QZExprAnswer<V>;
  using LeafRule = const QZTriState& (*)(const QZExprBase&, V&);

  ValueRules(LeafRule leaf, AndRule andRule, OrRule orRule, NotRule notRule)
      : leaf_(leaf), andRule_(andRule), orRule_(orRule), notRule_(notRule) {}

  const QZTriState& Leaf(const QZExprBase& leaf, V& slot) const { return leaf_(leaf, slot); }

  V FirstOperandStart(const QZOperatorExpr& node, const V& nodeStart, const V& secondValue) const {
    const bool shared = andRule_ == AndRule::SharedSlot && node.GetKind() == QZExprKind::And;
    return shared ? secondValue : nodeStart;
  }

  Answer Combine(const QZOperatorExpr& node, const Answer& first, const Answer& second,
                 const V& nodeStart) const {
    return node.GetKind() == QZExprKind::And ? And(first, second, nodeStart)
                                             : Or(first, second, nodeStart);
  }

  Answer Negate(const Answer& operand, const V& nodeStart) const {
    if (notRule_ == NotRule::False) return {&QZTriFalse, nodeStart};
    return {&QZTriNot(*operand.state), operand.value};
  }

 private:
  Answer And(const Answer& first, const Answer& second, const V& nodeStart) const {
    const bool firstTrue = first.state->IsTrue();
    const bool secondTrue = second.state->IsTrue();
    if (andRule_ == AndRule::SharedSlot) {
      if (first.state->IsFalse() || second.state->IsFalse()) return {&QZTriFalse, first.value};
      return {firstTrue || secondTrue ? &QZTriTrue : &QZTriMaybe, first.value};
    }
    if ((first.state->IsFalse() && second.state->IsFalse()) ||
        (firstTrue && secondTrue && !SameValue(first.value, second.value))) {
      return {&QZTriFalse, nodeStart};
    }
    if (firstTrue) return {&QZTriTrue, first.value};
    if (secondTrue) return {&QZTriTrue, second.value};
    return {&QZTriMaybe, nodeStart};
  }

  Answer Or(const Answer& first, const Answer& second, const V& nodeStart) const {
    const bool firstTrue = first.state->IsTrue();
    const bool secondTrue = second.state->IsTrue();
    const bool firstMaybe = *first.state == QZTriMaybe;
    const bool secondMaybe = *second.state == QZTriMaybe;
    if (firstTrue && secondTrue) {
      if (SameValue(first.value, second.value)) return {&QZTriTrue, first.value};
      return {&QZTriFalse, nodeStart};
    }
    if (firstMaybe && secondMaybe) return {&QZTriMaybe, nodeStart};
    if (orRule_ == OrRule::Partial) {
      if (firstTrue && secondMaybe) return {&QZTriMaybe, first.value};
      if (secondTrue && firstMaybe) return {&QZTriMaybe, second.value};
    }
    return {&QZTriFalse, nodeStart};
  }

  LeafRule leaf_;
  AndRule andRule_;
  OrRule orRule_;
  NotRule notRule_;
};

template <class V>
const QZTriState& Analyse(const QZExprBase* expr, V& value,
                          typename ValueRules<V>::LeafRule leaf, AndRule andRule, OrRule orRule,
                          NotRule notRule) {
  return QZAnalyseExpr(expr, value, ValueRules<V>(leaf, andRule, orRule, notRule));
}

// A leaf of class L that fixes a value: get reads it into the slot, and the answer is true.
template <class L, class V, class Get>
const QZTriState& Fixes(const QZExprBase& leaf, V& slot, Get get) {
  slot = get(static_cast<const L&>(leaf));
  return QZTriTrue;
}

template <class L>
int AtomicNum(const QZExprBase& leaf) {
  return static_cast<const L&>(leaf).GetAtomicNum();
}

const QZTriState& ElementLeaf(const QZExprBase& leaf, int& element) {
  if (QZExprLeafElement(leaf, element)) return QZTriTrue;
  return leaf.GetKind() == QZExprKind::AllowedElements ? QZTriFalse : QZTriMaybe;
}

const QZTriState& BondOrderLeaf(const QZExprBase& leaf, int& order) {
  auto get = [](const auto& l) { return l.GetOrder(); };
  switch (leaf.GetKind()) {
    case QZExprKind::BondOrder:
      return Fixes<QZBondOrderExpr>(leaf, order, get);
    case QZExprKind::RingBondOrder:
      return Fixes<QZRingBondOrderExpr>(leaf, order, get);
    case QZExprKind::AromBondOrder:
      return Fixes<QZAromBondOrderExpr>(leaf, order, get);
    case QZExprKind::AromRingBondOrder:
      return Fixes<QZAromRingBondOrderExpr>(leaf, order, get);
    case QZExprKind::Const:
      return QZTriFalse;
    case QZExprKind::AromOrBondOrder:
      // "This order or aromatic" fixes nothing, but an OR beside it may still learn the order.
      order = static_cast<const QZAromOrBondOrderExpr&>(leaf).GetOrder();
      return QZTriMaybe;
    default:
      return QZTriMaybe;
  }
}

const QZTriState& AromaticityLeaf(const QZExprBase& leaf, bool& aromatic) {
  auto get = [](const auto& l) { return l.GetAromatic(); };
  switch (leaf.GetKind()) {
    case QZExprKind::AromElem:
      return Fixes<QZAromElemExpr>(leaf, aromatic, get);
    case QZExprKind::Aromatic:
      return Fixes<QZAromaticExpr>(leaf, aromatic, get);
    case QZExprKind::AromRingElem:
      return Fixes<QZAromRingElemExpr>(leaf, aromatic, get);
    case QZExprKind::AromElemMinDegree:
      return Fixes<QZAromElemMinDegreeExpr>(leaf, aromatic, get);
    case QZExprKind::AromBondOrder:
      return Fixes<QZAromBondOrderExpr>(leaf, aromatic, get);
    case QZExprKind::AromRingBondOrder:
      return Fixes<QZAromRingBondOrderExpr>(leaf, aromatic, get);
    case QZExprKind::Const:
      return QZTriFalse;
    case QZExprKind::AromOrBondOrder:
      aromatic = static_cast<const QZAromOrBondOrderExpr&>(leaf).GetAromatic();
      return QZTriMaybe;
    default:
      return QZTriMaybe;
  }
}

const QZTriState& RingMembershipLeaf(const QZExprBase& leaf, bool& inRing) {
  auto get = [](const auto& l) { return l.GetInRing(); };
  switch (leaf.GetKind()) {
    case QZExprKind::Ring:
      return Fixes<QZRingExpr>(leaf, inRing, get);
    case QZExprKind::RingElem:
      return Fixes<QZRingElemExpr>(leaf, inRing, get);
    case QZExprKind::AromRingElem:
      return Fixes<QZAromRingElemExpr>(leaf, inRing, get);
    case QZExprKind::RingBondOrder:
      return Fixes<QZRingBondOrderExpr>(leaf, inRing, get);
    case QZExprKind::RingDefaultEdge:
      return Fixes<QZRingDefaultEdgeExpr>(leaf, inRing, get);
    case QZExprKind::AromRingBondOrder:
      return Fixes<QZAromRingBondOrderExpr>(leaf, inRing, get);
    default:
      return QZTriMaybe;
  }
}

const QZTriState& ConnectivityLeaf(const QZExprBase& leaf, int& count) {
  if (leaf.GetKind() != QZExprKind::Connect) return QZTriMaybe;
  return Fixes<QZConnectExpr>(leaf, count, [](const auto& l) { return l.GetCount(); });
}

// Kind 13 is shared with the heavy-degree leaf, which fixes no degree and rules one out.
const QZTriState& DegreeLeaf(const QZExprBase& leaf, int& degree) {
  if (leaf.GetKind() != QZExprKind::Degree) return QZTriMaybe;
  const auto* explicitDegree = dynamic_cast<const QZDegreeExpr*>(&leaf);
  if (!explicitDegree) return QZTriFalse;
  degree = explicitDegree->GetCount();
  return QZTriTrue;
}

const QZTriState& FormalChargeLeaf(const QZExprBase& leaf, int& charge) {
  auto get = [](const auto& l) { return l.GetCharge(); };
  switch (leaf.GetKind()) {
    case QZExprKind::Charge:
      return Fixes<QZChargeExpr>(leaf, charge, get);
    case QZExprKind::ElemCharge:
      return Fixes<QZElemChargeExpr>(leaf, charge, get);
    default:
      return QZTriMaybe;
  }
}

const QZTriState& MinHCountLeaf(const QZExprBase& leaf, int& count) {
  auto get = [](const auto& l) { return l.GetMinimum(); };
  switch (leaf.GetKind()) {
    case QZExprKind::MinHCount:
      return Fixes<QZMinHCountExpr>(leaf, count, get);
    case QZExprKind::ElemMinHCount:
      return Fixes<QZElemMinHCountExpr>(leaf, count, get);
    default:
      return QZTriMaybe;
  }
}

const QZTriState& RingSizeLeaf(const QZExprBase& leaf, int& size) {
  if (leaf.GetKind() != QZExprKind::Size) return QZTriMaybe;
  return Fixes<QZSizeExpr>(leaf, size, [](const auto& l) { return l.GetSize(); });
}

// Both bounds open is the bare H, which the search reads as exactly one hydrogen.
const QZTriState& HCountLeaf(const QZExprBase& leaf, HCountValue& value) {
  if (leaf.GetKind() != QZExprKind::HCount) return QZTriMaybe;
  const auto& hcount = static_cast<const QZHCountExpr&>(leaf);
  value.bareH = hcount.GetMinimum() < 0 && hcount.GetMaximum() < 0;
  value.count = value.bareH ? 1 : hcount.GetMinimum();
  return QZTriTrue;
}

}  // namespace

// The kind names the class exactly (13 is the only shared kind, and no element leaf has it).
bool QZExprLeafElement(const QZExprBase& leaf, int& element) {
  switch (leaf.GetKind()) {
    case QZExprKind::Element:
      element = AtomicNum<QZElementExpr>(leaf);
      return true;
    case QZExprKind::AromElem:
      element = AtomicNum<QZAromElemExpr>(leaf);
      return true;
    case QZExprKind::RingElem:
      element = AtomicNum<QZRingElemExpr>(leaf);
      return true;
    case QZExprKind::AromRingElem:
      element = AtomicNum<QZAromRingElemExpr>(leaf);
      return true;
    case QZExprKind::ElemMinHCount:
      element = AtomicNum<QZElemMinHCountExpr>(leaf);
      return true;
    case QZExprKind::ElemCharge:
      element = AtomicNum<QZElemChargeExpr>(leaf);
      return true;
    case QZExprKind::ElemMinDegree:
      element = AtomicNum<QZElemMinDegreeExpr>(leaf);
      return true;
    case QZExprKind::AromElemMinDegree:
      element = AtomicNum<QZAromElemMinDegreeExpr>(leaf);
      return true;
    default:
      return false;
  }
}

const QZTriState& QZExprDeterminesElement(const QZExprBase* expr, int& element) {
  return Analyse(expr, element, ElementLeaf, AndRule::Conjoin, OrRule::Equal, NotRule::False);
}

const QZTriState& QZExprDeterminesBondOrder(const QZExprBase* expr, int& order) {
  return Analyse(expr, order, BondOrderLeaf, AndRule::Conjoin, OrRule::Partial, NotRule::False);
}

const QZTriState& QZExprDeterminesAromaticity(const QZExprBase* expr, bool& aromatic) {
  return Analyse(expr, aromatic, AromaticityLeaf, AndRule::Conjoin, OrRule::Partial,
                 NotRule::Negate);
}

const QZTriState& QZExprDeterminesRingMembership(const QZExprBase* expr, bool& inRing) {
  return Analyse(expr, inRing, RingMembershipLeaf, AndRule::Conjoin, OrRule::Equal,
                 NotRule::Negate);
}

const QZTriState& QZExprDeterminesConnectivity(const QZExprBase* expr, int& count) {
  return Analyse(expr, count, ConnectivityLeaf, AndRule::Conjoin, OrRule::Equal, NotRule::False);
}

const QZTriState& QZExprDeterminesDegree(const QZExprBase* expr, int& degree) {
  return Analyse(expr, degree, DegreeLeaf, AndRule::Conjoin, OrRule::Equal, NotRule::False);
}

const QZTriState& QZExprDeterminesFormalCharge(const QZExprBase* expr, int& charge) {
  return Analyse(expr, charge, FormalChargeLeaf, AndRule::Conjoin, OrRule::Equal, NotRule::False);
}

const QZTriState& QZExprDeterminesMinHCount(const QZExprBase* expr, int& count) {
  return Analyse(expr, count, MinHCountLeaf, AndRule::Conjoin, OrRule::Partial, NotRule::False);
}

const QZTriState& QZExprDeterminesRingSize(const QZExprBase* expr, int& size) {
  return Analyse(expr, size, RingSizeLeaf, AndRule::Conjoin, OrRule::Equal, NotRule::False);
}

const QZTriState& QZExprDeterminesHCount(const QZExprBase* expr, int& count, bool* bareH) {
  HCountValue value{count, bareH ? *bareH : false};
  const QZTriState& answer =
      Analyse(expr, value, HCountLeaf, AndRule::SharedSlot, OrRule::Equal, NotRule::Negate);
  count = value.count;
  if (bareH) *bareH = value.bareH;
  return answer;
}

bool QZExprIsDefaultEdge(const QZExprBase* expr) {
  if (!expr) return false;
  const uint32_t kind = expr->GetKind();
  return kind == QZExprKind::DefaultEdge || kind == QZExprKind::RingDefaultEdge;
}

}  // namespace QZChem
