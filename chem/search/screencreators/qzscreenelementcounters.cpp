// The element, charge and bond counts of a screen side, each written once over the facts of an
// atom or a bond: a molecule's atom answers from its row of the molecule's reading, a query atom
// from what its expression fixes, so that a query never counts more than a molecule it matches has.
#include "chem/search/screencreators/qzscreenelementcounters.h"

#include <algorithm>  // for std::max
#include <optional>   // for std::optional
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"                            // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                            // for QZChem::QZBondBase
#include "chem/model/qzexpr.h"                                // for QZChem::QZOperatorExpr
#include "chem/model/qzmolbase.h"                             // for QZChem::QZMolBase
#include "chem/model/qzqatom.h"                               // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"                               // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"                            // for QZChem::QZQMolBase
#include "chem/query/qzexpranalysis.h"                        // for QZChem::QZExprDeterminesElement
#include "chem/query/qzexpratom.h"                            // for QZChem::QZHCountExpr
#include "chem/query/qzexprrecurs.h"                          // for QZChem::QZRecursExpr
#include "chem/search/screencreators/qzscreenelementmasks.h"  // for QZChem::QZScreenElementInSet
#include "chem/search/screencreators/qzscreenmoleculereading.h"  // for QZScreenMoleculeReading
#include "chem/search/screencreators/qzscreenqueryfixes.h"    // for QZChem::QZScreenExprFixesOrder
#include "chem/search/screencreators/qzscreenqueryscheme.h"   // for QZChem::QZScreenQueryCount
#include "chem/search/screencreators/qzscreenside.h"          // for QZChem::QZScreenSide
#include "foundation/qziterhandle.h"                          // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZBitVector;
using QZSystem::QZIterHandle;
using Rule = QZScreenRecursionRule;
using Reading = QZScreenMoleculeReading;

// Signed: a minimum below zero admits any count and fixes none above it.
bool FixesMinHCountOf(const QZExprBase* expr, uint32_t h) {
  int minimum = 0;
  return QZExprDeterminesMinHCount(expr, minimum).IsTrue() && minimum >= 0 &&
         static_cast<uint32_t>(minimum) >= h;
}

// A hydrogen-count leaf with a range of counts, reached through the operators of the atom's own
// tree (recursive patterns speak for other atoms as well and are not looked into).
bool HoldsHCountRange(const QZExprBase* expr) {
  std::vector<const QZExprBase*> stack{expr};
  while (!stack.empty()) {
    const QZExprBase* node = stack.back();
    stack.pop_back();
    if (node == nullptr) continue;
    const uint32_t kind = node->GetKind();
    if (kind == QZExprKind::And || kind == QZExprKind::Or || kind == QZExprKind::Not) {
      const auto* op = static_cast<const QZOperatorExpr*>(node);
      stack.push_back(op->GetLeft());
      stack.push_back(op->GetRight());
    } else if (kind == QZExprKind::HCount) {
      const auto& hcount = static_cast<const QZHCountExpr&>(*node);
      const bool bareH = hcount.GetMinimum() < 0 && hcount.GetMaximum() < 0;
      if (!bareH && hcount.GetMinimum() != hcount.GetMaximum()) return true;
    }
  }
  return false;
}

// The value an analysis of the expression fixes, if it fixes one.
template <class Analysis>
std::optional<int> FixedBy(Analysis analysis, const QZExprBase* expr) {
  int fixed = 0;
  if (!analysis(expr, fixed).IsTrue()) return std::nullopt;
  return fixed;
}

// Every element but hydrogen (atomic number 0, "any", stays outside).
const QZBitVector& NonHydrogenElements() {
  static const QZBitVector elements = [] {
    QZBitVector set;
    for (uint32_t element = 2; element <= 118; ++element) set.SetBit(element);
    return set;
  }();
  return elements;
}

// The elements of a bond's ends, 0 standing for any, a or b not 0: one given element must be on
// either end; two must be the two ends in either orientation.
bool EndsMatch(uint32_t begin, uint32_t end, uint32_t a, uint32_t b) {
  if (a == 0 || b == 0) {
    const uint32_t wanted = a != 0 ? a : b;
    return begin == wanted || end == wanted;
  }
  return (begin == a && end == b) || (begin == b && end == a);
}

// A molecule atom as the counts ask about it: hydrogen counts are totals (implicit and explicit),
// connections are bonds plus implicit hydrogens, the heavy-atom valence sums the orders of the
// bonds to atoms other than hydrogen.
class MoleculeAtom {
 public:
  MoleculeAtom(const Reading& molecule, const Reading::Atom& row)
      : molecule_(molecule), row_(row) {}
  static const std::vector<Reading::Atom>& Rows(const Reading& molecule) {
    return molecule.Atoms();
  }
  bool Is(uint32_t e) const { return row_.element == e; }
  bool InSet(const QZBitVector& set) const { return QZScreenElementInSet(set, row_.element); }
  bool Aromatic(bool aromatic) const { return row_.aromatic == aromatic; }
  bool InRing() const { return row_.inRing; }
  bool Charge(int q) const { return row_.formalCharge == q; }
  bool Charged() const { return row_.formalCharge != 0; }
  bool HCount(uint32_t h) const { return row_.totalHCount == h; }
  bool MinHCount(uint32_t h) const { return row_.totalHCount >= h; }
  bool Connections(uint32_t c) const { return row_.degree == c; }
  bool Degree(uint32_t d) const { return row_.explicitDegree == d; }
  uint32_t BondsOfOrder(uint32_t o) const { return molecule_.BondsOfOrder(row_, o); }
  uint32_t HeavyValence() const { return row_.heavyValence; }

 private:
  const Reading& molecule_;
  const Reading::Atom& row_;
};

// A query atom: each test holds only where the expression analysis answers yes (maybe and no
// never count); ring membership is that of the query graph.
class QueryAtom {
 public:
  explicit QueryAtom(const QZQAtomBase& atom) : atom_(atom), expr_(atom.GetExpr()) {}
  static QZIterHandle<QZQAtomBase> Items(const QZQMolBase& query) {
    return QZIterHandle<QZQAtomBase>(query.GetQAtoms());
  }
  bool Is(uint32_t e) const { return QZScreenExprFixesElement(expr_, e); }
  // The expression keeps the element within the set (its recursive leaves answering for their
  // first atom).
  bool InSet(const QZBitVector& set) const {
    return QZExprDeterminesElementInSet(expr_, set, true).IsTrue();
  }
  bool Aromatic(bool aromatic) const { return QZScreenExprFixesAromaticity(expr_, aromatic); }
  bool InRing() const { return atom_.IsInRing(); }
  bool Charge(int q) const { return FixedBy(QZExprDeterminesFormalCharge, expr_) == q; }
  bool Charged() const { return FixedBy(QZExprDeterminesFormalCharge, expr_).value_or(0) != 0; }
  // A range of counts fixes none.
  bool HCount(uint32_t h) const {
    int fixed = 0;
    return QZExprDeterminesHCount(expr_, fixed).IsTrue() && fixed == static_cast<int>(h) &&
           !HoldsHCountRange(expr_);
  }
  bool MinHCount(uint32_t h) const { return FixesMinHCountOf(expr_, h); }
  bool Connections(uint32_t c) const {
    return FixedBy(QZExprDeterminesConnectivity, expr_) == static_cast<int>(c);
  }
  bool Degree(uint32_t d) const {
    return FixedBy(QZExprDeterminesDegree, expr_) == static_cast<int>(d);
  }
  // The bonds whose order is fixed to o.
  uint32_t BondsOfOrder(uint32_t o) const {
    uint32_t count = 0;
    for (QZIterHandle<QZQBondBase> bond(atom_.GetQBonds()); bond; ++bond) {
      if (QZScreenExprFixesOrder(bond->GetExpr(), o)) ++count;
    }
    return count;
  }
  // The orders of the bonds (1 for an order not fixed) to neighbours that cannot be hydrogen: the
  // molecule's heavy-atom valence leaves hydrogens out, so a bond that may end on one cannot
  // count.
  uint32_t HeavyValence() const {
    uint32_t sum = 0;
    for (QZIterHandle<QZQBondBase> bond(atom_.GetQBonds()); bond; ++bond) {
      const auto* neighbour = dynamic_cast<const QZQAtomBase*>(bond->GetNbr(&atom_));
      if (!neighbour || !QZScreenExprExcludesHydrogen(neighbour->GetExpr())) continue;
      int order = 0;
      const bool fixed = QZExprDeterminesBondOrder(bond->GetExpr(), order).IsTrue() && order > 0;
      sum += fixed ? static_cast<uint32_t>(order) : 1;
    }
    return sum;
  }

 private:
  const QZQAtomBase& atom_;
  const QZExprBase* expr_;
};

class MoleculeBond {
 public:
  MoleculeBond(const Reading&, const Reading::Bond& row) : row_(row) {}
  static const std::vector<Reading::Bond>& Rows(const Reading& molecule) {
    return molecule.Bonds();
  }
  bool Order(uint32_t o) const { return row_.order == o; }
  bool Aromatic(bool aromatic) const { return row_.aromatic == aromatic; }
  bool InRing(bool inRing) const { return row_.inRing == inRing; }
  // Both 0 is true; a bond without both ends is false.
  bool EndsMatch(uint32_t a, uint32_t b) const {
    if (a == 0 && b == 0) return true;
    return row_.hasEnds && QZChem::EndsMatch(row_.beginElement, row_.endElement, a, b);
  }

 private:
  const Reading::Bond& row_;
};

class QueryBond {
 public:
  explicit QueryBond(const QZQBondBase& bond) : bond_(bond), expr_(bond.GetExpr()) {}
  static QZIterHandle<QZQBondBase> Items(const QZQMolBase& query) {
    return QZIterHandle<QZQBondBase>(query.GetQBonds());
  }
  bool Order(uint32_t o) const { return QZScreenExprFixesOrder(expr_, o); }
  bool Aromatic(bool aromatic) const { return QZScreenExprFixesAromaticity(expr_, aromatic); }
  bool InRing(bool inRing) const {
    bool fixed = true;
    return QZExprDeterminesRingMembership(expr_, fixed).IsTrue() && fixed == inRing;
  }
  // The elements the end expressions fix; with a or b given, a bond none of whose ends fixes an
  // element is false.
  bool EndsMatch(uint32_t a, uint32_t b) const {
    if (a == 0 && b == 0) return true;
    const QZAtomBase* begin = bond_.GetBgn();
    const QZAtomBase* end = bond_.GetEnd();
    if (!dynamic_cast<const QZQAtomBase*>(begin) || !dynamic_cast<const QZQAtomBase*>(end)) {
      return false;
    }
    const auto beginElement = static_cast<uint32_t>(std::max(0, QZScreenQueryFixedElement(*begin)));
    const auto endElement = static_cast<uint32_t>(std::max(0, QZScreenQueryFixedElement(*end)));
    if (beginElement == 0 && endElement == 0) return false;
    return QZChem::EndsMatch(beginElement, endElement, a, b);
  }

 private:
  const QZQBondBase& bond_;
  const QZExprBase* expr_;
};

// The side's atoms or bonds (Query and Molecule are the two wrappers of one kind) for which test
// holds; the query side sees through one-atom queries of recursive patterns by the rule.
template <class Query, class Molecule, class Test>
uint32_t Count(const QZScreenSide& side, Rule rule, const Test& test) {
  if (const QZQMolBase* query = side.QueryOrNull()) {
    return QZScreenQueryCount(*query, rule, [&test](const QZQMolBase& one) {
      uint32_t found = 0;
      for (auto item = Query::Items(one); item; ++item) found += test(Query(**item));
      return found;
    });
  }
  std::optional<Reading> local;
  const Reading& molecule = Reading::Of(side.Graph(), local);
  uint32_t count = 0;
  for (const auto& row : Molecule::Rows(molecule)) count += test(Molecule(molecule, row));
  return count;
}

template <class Test>
uint32_t CountAtoms(const QZScreenSide& side, const Test& test,
                    Rule rule = Rule::AlternativesAndConjuncts) {
  return Count<QueryAtom, MoleculeAtom>(side, rule, test);
}

template <class Test>
uint32_t CountBonds(const QZScreenSide& side, const Test& test) {
  return Count<QueryBond, MoleculeBond>(side, Rule::AlternativesAndConjuncts, test);
}

// The query atoms whose analysis answers yes; when an atom's whole expression is a recursive
// SMARTS, the count over that pattern is the answer (a molecule holds the whole pattern).
uint32_t CountQueryAtomsSatisfying(const QZQMolBase& query,
                                   const QZTriState& (*analysis)(const QZExprBase*)) {
  uint32_t count = 0;
  for (QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    const QZExprBase* expr = atom->GetExpr();
    if (expr && expr->GetKind() == QZExprKind::Recurs) {
      const auto* recursive = static_cast<const QZRecursExpr*>(expr);
      return CountQueryAtomsSatisfying(recursive->GetSearch().GetPattern(), analysis);
    }
    if (analysis(expr).IsTrue()) ++count;
  }
  return count;
}

}  // namespace

bool QZScreenExprFixesElement(const QZExprBase* expr, uint32_t e) {
  int element = 0;
  return QZExprDeterminesElement(expr, element).IsTrue() && element > 0 &&
         static_cast<uint32_t>(element) == e;
}

bool QZScreenExprExcludesHydrogen(const QZExprBase* expr) {
  int element = 0;
  if (QZExprDeterminesElement(expr, element).IsTrue() && element > 1) return true;
  return QZExprDeterminesElementInSet(expr, NonHydrogenElements(), true).IsTrue();
}

uint32_t QZScreenSide::Element(uint32_t e) const {
  return CountAtoms(*this, [e](const auto& atom) { return atom.Is(e); });
}

uint32_t QZScreenSide::ElementSet(const QZBitVector& set) const {
  return CountAtoms(*this, [&set](const auto& atom) { return atom.InSet(set); });
}

uint32_t QZScreenSide::Halides() const {
  if (query_) return CountQueryAtomsSatisfying(*query_, QZExprDeterminesHalogen);
  std::optional<Reading> local;
  uint32_t count = 0;
  for (const Reading::Atom& row : Reading::Of(graph_, local).Atoms()) count += row.halogen;
  return count;
}

uint32_t QZScreenSide::AromaticElement(uint32_t e) const {
  return CountAtoms(*this, [e](const auto& atom) { return atom.Is(e) && atom.Aromatic(true); });
}

uint32_t QZScreenSide::AliphaticElement(uint32_t e) const {
  return CountAtoms(*this, [e](const auto& atom) { return atom.Is(e) && atom.Aromatic(false); });
}

uint32_t QZScreenSide::RingElement(uint32_t e) const {
  return CountAtoms(
      *this, [e](const auto& atom) { return atom.Is(e) && atom.InRing(); }, Rule::AlternativesOnly);
}

uint32_t QZScreenSide::ElementMinHvyValence(uint32_t e, uint32_t valence) const {
  return CountAtoms(*this, [e, valence](const auto& atom) {
    return atom.Is(e) && atom.HeavyValence() >= valence;
  });
}

uint32_t QZScreenSide::ElementSetMinHvyValence(const QZBitVector& set, uint32_t valence) const {
  return CountAtoms(*this, [&set, valence](const auto& atom) {
    return atom.InSet(set) && atom.HeavyValence() >= valence;
  });
}

uint32_t QZScreenSide::ElementBondOrder(uint32_t e, uint32_t order, uint32_t k) const {
  return CountAtoms(*this, [e, order, k](const auto& atom) {
    return atom.Is(e) && atom.BondsOfOrder(order) >= k;
  });
}

uint32_t QZScreenSide::ElementSetBondOrder(const QZBitVector& set, uint32_t order,
                                           uint32_t k) const {
  return CountAtoms(*this, [&set, order, k](const auto& atom) {
    return atom.InSet(set) && atom.BondsOfOrder(order) >= k;
  });
}

uint32_t QZScreenSide::ElementConnections(uint32_t e, uint32_t connections) const {
  return CountAtoms(*this, [e, connections](const auto& atom) {
    return atom.Is(e) && atom.Connections(connections);
  });
}

uint32_t QZScreenSide::ElementDegree(uint32_t e, uint32_t degree) const {
  return CountAtoms(*this,
                    [e, degree](const auto& atom) { return atom.Is(e) && atom.Degree(degree); });
}

uint32_t QZScreenSide::ElementHCount(uint32_t e, uint32_t h) const {
  return CountAtoms(*this, [e, h](const auto& atom) { return atom.Is(e) && atom.HCount(h); });
}

uint32_t QZScreenSide::ElementMinHCount(uint32_t e, uint32_t h) const {
  const auto test = [e, h](const auto& atom) { return atom.Is(e) && atom.MinHCount(h); };
  return CountAtoms(*this, test, Rule::DirectOnly);
}

uint32_t QZScreenSide::ElementWithHydrogensAndBondOrder(uint32_t e, uint32_t order,
                                                        uint32_t h) const {
  return CountAtoms(*this, [e, order, h](const auto& atom) {
    return atom.Is(e) && atom.MinHCount(h) && atom.BondsOfOrder(order) >= 1;
  });
}

uint32_t QZScreenSide::RingAtomsWithHydrogens(uint32_t e, uint32_t h) const {
  return CountAtoms(
      *this, [e, h](const auto& atom) { return atom.Is(e) && atom.InRing() && atom.MinHCount(h); },
      Rule::DirectOnly);
}

uint32_t QZScreenSide::ChargedAtoms(int charge, uint32_t e) const {
  return CountAtoms(*this, [charge, e](const auto& atom) {
    return (e == 0 || atom.Is(e)) && atom.Charge(charge);
  });
}

uint32_t QZScreenSide::AnyChargedAtoms() const {
  return CountAtoms(*this, [](const auto& atom) { return atom.Charged(); });
}

uint32_t QZScreenSide::TripleBonds() const {
  return CountBonds(*this, [](const auto& bond) { return bond.Order(3); });
}

uint32_t QZScreenSide::AliphaticBonds(uint32_t order, uint32_t a, uint32_t b) const {
  return CountBonds(*this, [order, a, b](const auto& bond) {
    return bond.Aromatic(false) && (order == 0 || bond.Order(order)) && bond.EndsMatch(a, b);
  });
}

uint32_t QZScreenSide::ChainBonds(uint32_t order, uint32_t a, uint32_t b) const {
  return CountBonds(*this, [order, a, b](const auto& bond) {
    return bond.InRing(false) && (order == 0 || bond.Order(order)) && bond.EndsMatch(a, b);
  });
}

}  // namespace QZChem
