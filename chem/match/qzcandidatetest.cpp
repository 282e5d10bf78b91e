// The reduction of expression trees to candidate tests. Each node yields a test that every target
// the node does not answer false for passes; a test that fails must also mean that the node's
// evaluation would have run no nested search, which is why an AND only adds its right operand's
// test when its left operand is exact (the right one is evaluated only after a true left one).
#include "chem/match/qzcandidatetest.h"

#include <bitset>  // for std::bitset

#include "chem/model/qzatombase.h"   // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"   // for QZChem::QZBondBase
#include "chem/model/qzexpr.h"       // for QZChem::QZExprBase, QZChem::QZExprKind
#include "chem/query/qzexpratom.h"   // for QZChem::QZElementExpr, QZChem::QZAromElemExpr
#include "chem/query/qzexprbond.h"   // for QZChem::QZAromaticExpr, QZChem::QZRingExpr
#include "chem/query/qzexprfused.h"  // for the fused element and bond-order leaves

namespace QZChem {

namespace {

using namespace QZTestWordBits;

constexpr QZCandidateTest Anything{0, 0, false};
constexpr QZCandidateTest Always{0, 0, true};
constexpr QZCandidateTest Never{NeverBit, NeverBit, true};

// Deeper trees (only hostile files make them) keep the levels below untested.
constexpr int MaxDepth = 32;

enum class Target { Atom, Bond };

bool IsNever(const QZCandidateTest& test) { return (test.mask & NeverBit) != 0; }

// A stored element or order compared as QZExprEquals does: a negative one never holds.
QZCandidateTest FieldEquals(int stored) {
  if (stored < 0) return Never;
  if (static_cast<uint32_t>(stored) >= FieldLimit) return Anything;
  return {FieldMask, static_cast<uint32_t>(stored), true};
}

QZCandidateTest Flag(uint32_t bit, bool set) { return {bit, set ? bit : 0, true}; }

QZCandidateTest Both(const QZCandidateTest& left, const QZCandidateTest& right) {
  if (IsNever(left) || IsNever(right)) return Never;
  const uint32_t shared = left.mask & right.mask;
  if ((left.value & shared) != (right.value & shared)) return Never;
  return {left.mask | right.mask, left.value | right.value, left.exact && right.exact};
}

QZCandidateTest Either(const QZCandidateTest& left, const QZCandidateTest& right) {
  if (IsNever(left)) return right;
  if (IsNever(right)) return left;
  const uint32_t differing = left.value ^ right.value;
  const uint32_t mask = left.mask & right.mask & ~differing;
  // Two exact tests on the same bits that differ in one bit together ask only the others.
  const bool exact = left.exact && right.exact && left.mask == right.mask &&
                     std::bitset<32>(differing).count() <= 1;
  return {mask, left.value & mask, exact};
}

QZCandidateTest Negated(const QZCandidateTest& operand) {
  if (!operand.exact) return Anything;
  if (IsNever(operand)) return Always;
  if (operand.mask == 0) return Never;
  if (std::bitset<32>(operand.mask).count() != 1) return Anything;
  return {operand.mask, operand.value ^ operand.mask, true};
}

// A test that passes whatever the expression answers still decides nothing when the expression
// may be false on what it passes.
QZCandidateTest Inexact(const QZCandidateTest& test) {
  return IsNever(test) ? test : QZCandidateTest{test.mask, test.value, false};
}

// QZSizeExpr: -1 any ring, 0 no ring, other sizes below 3 none; a larger size (of some ring, or of
// the smallest) is only ever found on ring atoms.
QZCandidateTest RingSize(int size) {
  if (size == -1) return Flag(RingBit, true);
  if (size == 0) return Flag(RingBit, false);
  if (size < 3) return Never;
  return Inexact(Flag(RingBit, true));
}

QZCandidateTest AtomLeaf(const QZExprBase& leaf) {
  switch (leaf.GetKind()) {
    case QZExprKind::Element:
      return FieldEquals(static_cast<const QZElementExpr&>(leaf).GetAtomicNum());
    case QZExprKind::AromElem: {
      const auto& expr = static_cast<const QZAromElemExpr&>(leaf);
      return Both(FieldEquals(expr.GetAtomicNum()), Flag(AromaticBit, expr.GetAromatic()));
    }
    case QZExprKind::RingElem: {
      const auto& expr = static_cast<const QZRingElemExpr&>(leaf);
      return Both(FieldEquals(expr.GetAtomicNum()), Flag(RingBit, expr.GetInRing()));
    }
    case QZExprKind::AromRingElem: {
      const auto& expr = static_cast<const QZAromRingElemExpr&>(leaf);
      return Both(Both(FieldEquals(expr.GetAtomicNum()), Flag(AromaticBit, expr.GetAromatic())),
                  Flag(RingBit, expr.GetInRing()));
    }
    case QZExprKind::Size:
      return RingSize(static_cast<const QZSizeExpr&>(leaf).GetSize());
    // The element fused with a count: the element alone is only a first test.
    case QZExprKind::ElemMinHCount:
      return Inexact(FieldEquals(static_cast<const QZElemMinHCountExpr&>(leaf).GetAtomicNum()));
    case QZExprKind::ElemCharge:
      return Inexact(FieldEquals(static_cast<const QZElemChargeExpr&>(leaf).GetAtomicNum()));
    case QZExprKind::ElemMinDegree:
      return Inexact(FieldEquals(static_cast<const QZElemMinDegreeExpr&>(leaf).GetAtomicNum()));
    case QZExprKind::AromElemMinDegree: {
      const auto& expr = static_cast<const QZAromElemMinDegreeExpr&>(leaf);
      return Inexact(Both(FieldEquals(expr.GetAtomicNum()), Flag(AromaticBit, expr.GetAromatic())));
    }
    // The bond leaves answer false on every atom.
    case QZExprKind::DefaultEdge:
    case QZExprKind::BondOrder:
    case QZExprKind::RingBondOrder:
    case QZExprKind::AromBondOrder:
    case QZExprKind::AromOrBondOrder:
    case QZExprKind::RingDefaultEdge:
    case QZExprKind::AromRingBondOrder:
      return Never;
    default:
      return Anything;
  }
}

QZCandidateTest BondLeaf(const QZExprBase& leaf) {
  switch (leaf.GetKind()) {
    case QZExprKind::DefaultEdge:
      return Flag(DefaultEdgeBit, true);
    case QZExprKind::BondOrder:
      return FieldEquals(static_cast<const QZBondOrderExpr&>(leaf).GetOrder());
    case QZExprKind::RingBondOrder: {
      const auto& expr = static_cast<const QZRingBondOrderExpr&>(leaf);
      return Both(FieldEquals(expr.GetOrder()), Flag(RingBit, expr.GetInRing()));
    }
    case QZExprKind::AromBondOrder: {
      const auto& expr = static_cast<const QZAromBondOrderExpr&>(leaf);
      return Both(FieldEquals(expr.GetOrder()), Flag(AromaticBit, expr.GetAromatic()));
    }
    case QZExprKind::AromRingBondOrder: {
      const auto& expr = static_cast<const QZAromRingBondOrderExpr&>(leaf);
      return Both(Both(FieldEquals(expr.GetOrder()), Flag(AromaticBit, expr.GetAromatic())),
                  Flag(RingBit, expr.GetInRing()));
    }
    // The atom leaves answer false on every bond.
    case QZExprKind::Element:
    case QZExprKind::AromElem:
    case QZExprKind::RingElem:
    case QZExprKind::AromRingElem:
    case QZExprKind::Size:
    case QZExprKind::ElemMinHCount:
    case QZExprKind::ElemCharge:
    case QZExprKind::ElemMinDegree:
    case QZExprKind::AromElemMinDegree:
      return Never;
    default:
      return Anything;
  }
}

QZCandidateTest Compile(const QZExprBase* expr, Target target, int depth) {
  // A missing operand answers false (and a missing tree admits nothing).
  if (!expr) return Never;
  if (depth > MaxDepth) return Anything;
  const uint32_t kind = expr->GetKind();
  if (kind == QZExprKind::And || kind == QZExprKind::Or || kind == QZExprKind::Not) {
    const auto& node = static_cast<const QZOperatorExpr&>(*expr);
    const QZCandidateTest left = Compile(node.GetLeft(), target, depth + 1);
    if (kind == QZExprKind::Not) return Negated(left);
    if (kind == QZExprKind::And && !left.exact) return {left.mask, left.value, false};
    const QZCandidateTest right = Compile(node.GetRight(), target, depth + 1);
    return kind == QZExprKind::And ? Both(left, right) : Either(left, right);
  }
  switch (kind) {
    case QZExprKind::Const:
      return Always;
    case QZExprKind::Aromatic:
      return Flag(AromaticBit, static_cast<const QZAromaticExpr&>(*expr).GetAromatic());
    case QZExprKind::Ring:
      return Flag(RingBit, static_cast<const QZRingExpr&>(*expr).GetInRing());
    default:
      return target == Target::Atom ? AtomLeaf(*expr) : BondLeaf(*expr);
  }
}

// Each AND stripped is one level deeper in the tree, where Compile met its operands.
const QZExprBase* UndecidedRest(const QZExprBase* expr, Target target) {
  for (int depth = 0; expr && expr->GetKind() == QZExprKind::And && depth < MaxDepth; ++depth) {
    const auto& node = static_cast<const QZOperatorExpr&>(*expr);
    if (!node.GetRight() || !Compile(node.GetLeft(), target, depth + 1).exact) break;
    expr = node.GetRight();
  }
  return expr;
}

}  // namespace

uint32_t QZAtomTestWord(const QZAtomBase& atom) {
  return QZAtomTestWordOf(atom.GetAtomicNum(), atom.IsAromatic(), atom.IsInRing());
}

uint32_t QZBondTestWord(const QZBondBase& bond) {
  return QZBondTestWordOf(bond.GetOrder(), bond.IsAromatic(), bond.IsInRing());
}

QZCandidateTest QZCompileAtomTest(const QZExprBase* expr) { return Compile(expr, Target::Atom, 0); }

QZCandidateTest QZCompileBondTest(const QZExprBase* expr) { return Compile(expr, Target::Bond, 0); }

const QZExprBase* QZAtomUndecidedRest(const QZExprBase* expr) {
  return UndecidedRest(expr, Target::Atom);
}

const QZExprBase* QZBondUndecidedRest(const QZExprBase* expr) {
  return UndecidedRest(expr, Target::Bond);
}

}  // namespace QZChem
