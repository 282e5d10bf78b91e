// Test helpers for query expressions: a compact text form of a tree, so that tests can state the
// shape a builder or a copy must have, and a probe leaf that counts how often it is asked.
#ifndef QZ_TESTS_CHEM_SEARCH_QZEXPRTESTING_H
#define QZ_TESTS_CHEM_SEARCH_QZEXPRTESTING_H

#include <string>

#include "chem/search/qzexpr.h"
#include "chem/search/qzexpratom.h"
#include "chem/search/qzexprbond.h"

namespace QZExprTesting {

using namespace QZChem;

// "(a & b)", "(a | b)", "!a", "*" for the constant, "#6" for an element, name(values) otherwise.
// Recursive: for the small trees of tests only.
inline std::string Describe(const QZExprBase* expr) {
  if (!expr) return "null";
  auto n = [](int value) { return std::to_string(value); };
  const auto* op = dynamic_cast<const QZOperatorExpr*>(expr);
  switch (expr->GetKind()) {
    case QZExprKind::And:
      return "(" + Describe(op->GetLeft()) + " & " + Describe(op->GetRight()) + ")";
    case QZExprKind::Or:
      return "(" + Describe(op->GetLeft()) + " | " + Describe(op->GetRight()) + ")";
    case QZExprKind::Not:
      return "!" + Describe(op->GetLeft());
    case QZExprKind::Const:
      return "*";
  }
  if (auto* e = dynamic_cast<const QZElementExpr*>(expr)) return "#" + n(e->GetAtomicNum());
  if (auto* e = dynamic_cast<const QZAromaticExpr*>(expr))
    return "arom(" + n(e->GetAromatic()) + ")";
  if (auto* e = dynamic_cast<const QZMassExpr*>(expr)) return "mass(" + n(e->GetMass()) + ")";
  if (auto* e = dynamic_cast<const QZHCountExpr*>(expr)) {
    return "h(" + n(e->GetMinimum()) + "," + n(e->GetMaximum()) + ")";
  }
  if (auto* e = dynamic_cast<const QZImplicitExpr*>(expr))
    return "implicit(" + n(e->GetCount()) + ")";
  if (auto* e = dynamic_cast<const QZChargeExpr*>(expr)) return "charge(" + n(e->GetCharge()) + ")";
  if (auto* e = dynamic_cast<const QZConnectExpr*>(expr))
    return "connect(" + n(e->GetCount()) + ")";
  if (auto* e = dynamic_cast<const QZDegreeExpr*>(expr)) return "degree(" + n(e->GetCount()) + ")";
  if (auto* e = dynamic_cast<const QZHvyDegreeExpr*>(expr)) return "hvy(" + n(e->GetCount()) + ")";
  if (auto* e = dynamic_cast<const QZRingExpr*>(expr)) return "ring(" + n(e->GetInRing()) + ")";
  if (auto* e = dynamic_cast<const QZValenceExpr*>(expr))
    return "valence(" + n(e->GetValence()) + ")";
  if (auto* e = dynamic_cast<const QZHybExpr*>(expr)) return "hyb(" + n(e->GetHyb()) + ")";
  if (auto* e = dynamic_cast<const QZIntTypeExpr*>(expr)) return "int(" + n(e->GetType()) + ")";
  if (auto* e = dynamic_cast<const QZStringTypeExpr*>(expr)) return "type(" + e->GetType() + ")";
  if (auto* e = dynamic_cast<const QZSymClassExpr*>(expr))
    return "sym(" + n(e->GetSymmetryClass()) + ")";
  if (auto* e = dynamic_cast<const QZStereoExpr*>(expr)) return "stereo(" + n(e->GetStereo()) + ")";
  if (auto* e = dynamic_cast<const QZBondOrderExpr*>(expr))
    return "order(" + n(e->GetOrder()) + ")";
  if (dynamic_cast<const QZMetalExpr*>(expr)) return "metal";
  if (dynamic_cast<const QZHalogenExpr*>(expr)) return "halogen";
  return "kind" + n(static_cast<int>(expr->GetKind()));
}

// Answers a fixed value on atoms and bonds and counts the questions; copies share the counter.
class ProbeExpr final : public QZExprBase {
 public:
  ProbeExpr(const QZTriState& answer, int* asked) : answer_(&answer), asked_(asked) {}
  const QZTriState& IsEquivalent(const QZBondBase*) const override { return Ask(); }
  const QZTriState& IsEquivalent(const QZAtomBase*) const override { return Ask(); }
  QZExprBase* CreateCopy() const override { return new ProbeExpr(*this); }
  uint32_t GetKind() const override { return 100; }

 private:
  const QZTriState& Ask() const {
    ++*asked_;
    return *answer_;
  }
  const QZTriState* answer_;
  int* asked_;
};

}  // namespace QZExprTesting

#endif
