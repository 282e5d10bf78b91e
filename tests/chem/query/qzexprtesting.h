// Test helpers for query expressions: a compact text form of a tree (and of a whole query), so that
// tests can state the shape a builder, a parser or a copy must have, and a probe leaf that counts
// how often it is asked.
#ifndef QZ_TESTS_CHEM_QUERY_QZEXPRTESTING_H
#define QZ_TESTS_CHEM_QUERY_QZEXPRTESTING_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chem/match/qzsubsearch.h"
#include "chem/model/qzexpr.h"
#include "chem/model/qzmolfactory.h"
#include "chem/model/qzqatom.h"
#include "chem/model/qzqbond.h"
#include "chem/model/qzqmolbase.h"
#include "chem/query/qzexpratom.h"
#include "chem/query/qzexprbond.h"
#include "chem/query/qzexprchange.h"
#include "chem/query/qzexprfused.h"
#include "chem/query/qzexprrecurs.h"
#include "foundation/qziterhandle.h"

namespace QZExprTesting {

using namespace QZChem;

inline std::string DescribeQuery(const QZQMolBase& query);

// "(a & b)", "(a | b)", "!a", "*" for the constant, "#6" for an element, "default" for the default
// edge, "$(query)" for a recursive leaf (its pattern as DescribeQuery gives it), name(values) in
// field order otherwise ("aromelem(0,6)" is an aliphatic carbon).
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
  if (auto* e = dynamic_cast<const QZRecursExpr*>(expr)) {
    return "$(" + DescribeQuery(e->GetSearch().GetPattern()) + ")";
  }
  if (auto* e = dynamic_cast<const QZAllowedElementsExpr*>(expr)) {
    std::string text = "allowed(";
    const QZSystem::QZBitVector& allowed = e->GetAllowed();
    for (uint32_t z = 0; z < allowed.GetSize(); ++z) {
      if (!allowed.IsBitSet(z)) continue;
      if (text.back() != '(') text += ",";
      text += n(static_cast<int>(z));
    }
    return text + ")";
  }
  if (auto* e = dynamic_cast<const QZAromOrBondOrderExpr*>(expr)) {
    return "orderorarom(" + n(e->GetOrder()) + "," + n(e->GetAromatic()) + ")";
  }
  if (auto* e = dynamic_cast<const QZAromElemExpr*>(expr)) {
    return "aromelem(" + n(e->GetAromatic()) + "," + n(e->GetAtomicNum()) + ")";
  }
  if (dynamic_cast<const QZDefaultEdgeExpr*>(expr)) return "default";
  if (auto* e = dynamic_cast<const QZMinHCountExpr*>(expr)) {
    return "minh(" + n(e->GetMinimum()) + ")";
  }
  if (auto* e = dynamic_cast<const QZMinDegreeExpr*>(expr)) {
    return "mindegree(" + n(e->GetMinimum()) + ")";
  }
  if (auto* e = dynamic_cast<const QZSizeExpr*>(expr)) {
    return "size(" + n(e->GetSize()) + "," + n(e->GetSmallest()) + ")";
  }
  if (auto* e = dynamic_cast<const QZRingBondCountExpr*>(expr)) {
    return "ringbonds(" + n(e->GetCount()) + ")";
  }
  if (auto* e = dynamic_cast<const QZHCountChangeExpr*>(expr)) {
    return "hchange(" + n(e->GetBase()) + "," + n(e->GetChange()) + ")";
  }
  if (auto* e = dynamic_cast<const QZFormalChargeChangeExpr*>(expr)) {
    return "chargechange(" + n(e->GetChange()) + ")";
  }
  if (auto* e = dynamic_cast<const QZAtomParityChangeExpr*>(expr)) {
    return "paritychange(" + n(e->GetParity()) + ")";
  }
  if (auto* e = dynamic_cast<const QZRingElemExpr*>(expr)) {
    return "ringelem(" + n(e->GetAtomicNum()) + "," + n(e->GetInRing()) + ")";
  }
  if (auto* e = dynamic_cast<const QZAromRingElemExpr*>(expr)) {
    return "aromringelem(" + n(e->GetAtomicNum()) + "," + n(e->GetAromatic()) + "," +
           n(e->GetInRing()) + ")";
  }
  if (auto* e = dynamic_cast<const QZElemMinHCountExpr*>(expr)) {
    return "elemminh(" + n(e->GetAtomicNum()) + "," + n(e->GetMinimum()) + ")";
  }
  if (auto* e = dynamic_cast<const QZElemChargeExpr*>(expr)) {
    return "elemcharge(" + n(e->GetAtomicNum()) + "," + n(e->GetCharge()) + ")";
  }
  if (auto* e = dynamic_cast<const QZElemMinDegreeExpr*>(expr)) {
    return "elemmindegree(" + n(e->GetAtomicNum()) + "," + n(e->GetMinimum()) + ")";
  }
  if (auto* e = dynamic_cast<const QZAromElemMinDegreeExpr*>(expr)) {
    return "aromelemmindegree(" + n(e->GetAtomicNum()) + "," + n(e->GetAromatic()) + "," +
           n(e->GetMinimum()) + ")";
  }
  if (auto* e = dynamic_cast<const QZRingBondOrderExpr*>(expr)) {
    return "ringorder(" + n(e->GetOrder()) + "," + n(e->GetInRing()) + ")";
  }
  if (auto* e = dynamic_cast<const QZAromBondOrderExpr*>(expr)) {
    return "aromorder(" + n(e->GetOrder()) + "," + n(e->GetAromatic()) + ")";
  }
  if (auto* e = dynamic_cast<const QZRingDefaultEdgeExpr*>(expr)) {
    return "ringdefault(" + n(e->GetInRing()) + ")";
  }
  if (auto* e = dynamic_cast<const QZAromRingBondOrderExpr*>(expr)) {
    return "aromringorder(" + n(e->GetOrder()) + "," + n(e->GetAromatic()) + "," +
           n(e->GetInRing()) + ")";
  }
  if (dynamic_cast<const QZMetalExpr*>(expr)) return "metal";
  if (dynamic_cast<const QZHalogenExpr*>(expr)) return "halogen";
  return "kind" + n(static_cast<int>(expr->GetKind()));
}

// The atom trees in query order, then "; " and the bonds as "begin-end:tree" with the atoms'
// positions in that order: "#6, #8; 0-1:order(2)". A missing end shows as "?".
inline std::string DescribeQuery(const QZQMolBase& query) {
  std::string text;
  std::vector<const QZAtomBase*> atoms;
  for (QZSystem::QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    if (!atoms.empty()) text += ", ";
    text += Describe(atom->GetExpr());
    atoms.push_back(*atom);
  }
  auto position = [&atoms](const QZAtomBase* atom) {
    for (size_t i = 0; i < atoms.size(); ++i) {
      if (atoms[i] == atom) return std::to_string(i);
    }
    return std::string("?");
  };
  const char* separator = "; ";
  for (QZSystem::QZIterHandle<QZQBondBase> bond(query.GetQBonds()); bond; ++bond) {
    text += separator + position(bond->GetBgn()) + "-" + position(bond->GetEnd()) + ":" +
            Describe(bond->GetExpr());
    separator = ", ";
  }
  return text;
}

using SharedExpr = std::shared_ptr<const QZExprBase>;

// A bond of MakeQuery between two atom positions; a position of -1 leaves that end missing.
struct QueryBond {
  int begin;
  int end;
  SharedExpr expr;
};

// A query molecule made by hand (factory code 1): one atom per tree, in order, then the bonds; a
// null tree leaves the atom or bond without one.
inline std::unique_ptr<QZQMolBase> MakeQuery(const std::vector<SharedExpr>& atoms,
                                             const std::vector<QueryBond>& bonds = {}) {
  std::unique_ptr<QZQMolBase> query(QZNewQMolBase(1));
  std::vector<QZAtomBase*> made;
  for (const SharedExpr& expr : atoms) {
    made.push_back(query->NewAtom(0u));
    if (expr) dynamic_cast<QZQAtomBase&>(*made.back()).SetExpr(*expr);
  }
  auto at = [&made](int position) { return position < 0 ? nullptr : made.at(position); };
  for (const QueryBond& bond : bonds) {
    QZBondBase* madeBond = query->NewBond(at(bond.begin), at(bond.end), 0);
    if (bond.expr) dynamic_cast<QZQBondBase&>(*madeBond).SetExpr(*bond.expr);
  }
  return query;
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
