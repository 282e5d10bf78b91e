#include "chem/search/screencreators/qzscreenelementcounters.h"

#include <optional>  // for std::optional
#include <vector>    // for std::vector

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
#include "chem/search/screencreators/qzscreencountertable.h"     // for QZChem::QZScreenCounterTable
#include "chem/search/screencreators/qzscreenelementmasks.h"  // for QZChem::QZScreenElementInSet
#include "chem/search/screencreators/qzscreenqueryfixes.h"    // for QZChem::QZScreenExprFixesOrder
#include "chem/search/screencreators/qzscreenqueryscheme.h"   // for QZChem::QZScreenQueryCount
#include "foundation/qziterhandle.h"                          // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZBitVector;
using QZSystem::QZIterHandle;
using Rule = QZScreenRecursionRule;

// The molecule-side atom count: condition (a row of the atom table) over the molecule's atoms.
template <class Condition>
uint32_t CountAtoms(const QZMolBase& mol, const Condition& condition) {
  std::optional<QZScreenCounterTable> local;
  uint32_t count = 0;
  for (const QZScreenCounterTable::Atom& atom : QZScreenCounterTable::Of(mol, local).Atoms()) {
    if (condition(atom)) ++count;
  }
  return count;
}

// The same over the molecule's bonds.
template <class Condition>
uint32_t CountBonds(const QZMolBase& mol, const Condition& condition) {
  std::optional<QZScreenCounterTable> local;
  uint32_t count = 0;
  for (const QZScreenCounterTable::Bond& bond : QZScreenCounterTable::Of(mol, local).Bonds()) {
    if (condition(bond)) ++count;
  }
  return count;
}

bool InSet(const QZScreenCounterTable::Atom& atom, const QZBitVector& set) {
  return QZScreenElementInSet(set, atom.element);
}

// The query-side atom count: condition (query atom) over the atoms of one query, seen through
// recursive patterns by the rule.
template <class Condition>
uint32_t CountQueryAtoms(const QZQMolBase& query, Rule rule, const Condition& condition) {
  return QZScreenQueryCount(query, rule, [&condition](const QZQMolBase& one) {
    uint32_t count = 0;
    for (QZIterHandle<QZQAtomBase> atom(one.GetQAtoms()); atom; ++atom) {
      if (condition(**atom)) ++count;
    }
    return count;
  });
}

template <class Condition>
uint32_t CountQueryBonds(const QZQMolBase& query, const Condition& condition) {
  return QZScreenQueryCount(query, Rule::AlternativesAndConjuncts,
                            [&condition](const QZQMolBase& one) {
                              uint32_t count = 0;
                              for (QZIterHandle<QZQBondBase> bond(one.GetQBonds()); bond; ++bond) {
                                if (condition(**bond)) ++count;
                              }
                              return count;
                            });
}

bool FixesCharge(const QZExprBase* expr, int charge) {
  int fixed = 0;
  return QZExprDeterminesFormalCharge(expr, fixed).IsTrue() && fixed == charge;
}

bool FixesInSet(const QZExprBase* expr, const QZBitVector& set) {
  return QZExprDeterminesElementInSet(expr, set, true).IsTrue();
}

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

bool FixesExactHCount(const QZExprBase* expr, uint32_t h) {
  int count = 0;
  return QZExprDeterminesHCount(expr, count).IsTrue() && count >= 0 &&
         static_cast<uint32_t>(count) == h && !HoldsHCountRange(expr);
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

uint32_t FixedElement(const QZAtomBase* atom) {
  const auto* queryAtom = dynamic_cast<const QZQAtomBase*>(atom);
  int element = 0;
  if (!queryAtom || !QZExprDeterminesElement(queryAtom->GetExpr(), element).IsTrue()) return 0;
  return element > 0 ? static_cast<uint32_t>(element) : 0;
}

// Rules 3 and 4 of the bond-end test, a or b not 0.
bool EndsMatch(uint32_t begin, uint32_t end, uint32_t a, uint32_t b) {
  if (a == 0 || b == 0) {
    const uint32_t wanted = a != 0 ? a : b;
    return begin == wanted || end == wanted;
  }
  return (begin == a && end == b) || (begin == b && end == a);
}

// QZScreenBondEndsMatch over a row of the counter table.
bool EndsMatchIn(const QZScreenCounterTable::Bond& bond, uint32_t a, uint32_t b) {
  if (a == 0 && b == 0) return true;
  return bond.hasEnds && EndsMatch(bond.beginElement, bond.endElement, a, b);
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

uint32_t QZScreenCountElement(const QZMolBase& mol, uint32_t e) {
  return CountAtoms(mol, [e](const QZScreenCounterTable::Atom& atom) { return atom.element == e; });
}

uint32_t QZScreenCountAromaticElement(const QZMolBase& mol, uint32_t e) {
  return CountAtoms(mol, [e](const QZScreenCounterTable::Atom& atom) {
    return atom.element == e && atom.aromatic;
  });
}

uint32_t QZScreenCountAliphaticElement(const QZMolBase& mol, uint32_t e) {
  return CountAtoms(mol, [e](const QZScreenCounterTable::Atom& atom) {
    return atom.element == e && !atom.aromatic;
  });
}

uint32_t QZScreenCountRingElement(const QZMolBase& mol, uint32_t e) {
  return CountAtoms(mol, [e](const QZScreenCounterTable::Atom& atom) {
    return atom.element == e && atom.inRing;
  });
}

uint32_t QZScreenCountChargedAtoms(const QZMolBase& mol, int q, uint32_t e) {
  return CountAtoms(mol, [q, e](const QZScreenCounterTable::Atom& atom) {
    return atom.formalCharge == q && (e == 0 || atom.element == e);
  });
}

uint32_t QZScreenCountElementBondOrder(const QZMolBase& mol, uint32_t e, uint32_t o, uint32_t k) {
  return CountAtoms(mol, [e, o, k](const QZScreenCounterTable::Atom& atom) {
    return atom.element == e && QZScreenCounterTable::BondsOfOrder(atom, o) >= k;
  });
}

uint32_t QZScreenCountElementSetBondOrder(const QZMolBase& mol, const QZBitVector& set, uint32_t o,
                                          uint32_t k) {
  return CountAtoms(mol, [&set, o, k](const QZScreenCounterTable::Atom& atom) {
    return InSet(atom, set) && QZScreenCounterTable::BondsOfOrder(atom, o) >= k;
  });
}

uint32_t QZScreenCountElementWithHydrogensAndBondOrder(const QZMolBase& mol, uint32_t e, uint32_t o,
                                                       uint32_t h) {
  return CountAtoms(mol, [e, o, h](const QZScreenCounterTable::Atom& atom) {
    return atom.element == e && atom.totalHCount >= h &&
           QZScreenCounterTable::BondsOfOrder(atom, o) >= 1;
  });
}

uint32_t QZScreenCountElementConnections(const QZMolBase& mol, uint32_t e, uint32_t c) {
  return CountAtoms(mol, [e, c](const QZScreenCounterTable::Atom& atom) {
    return atom.element == e && atom.degree == c;
  });
}

uint32_t QZScreenCountElementDegree(const QZMolBase& mol, uint32_t e, uint32_t d) {
  return CountAtoms(mol, [e, d](const QZScreenCounterTable::Atom& atom) {
    return atom.element == e && atom.explicitDegree == d;
  });
}

uint32_t QZScreenCountElementHCount(const QZMolBase& mol, uint32_t e, uint32_t h) {
  return CountAtoms(mol, [e, h](const QZScreenCounterTable::Atom& atom) {
    return atom.element == e && atom.totalHCount == h;
  });
}

uint32_t QZScreenCountElementMinHCount(const QZMolBase& mol, uint32_t e, uint32_t h) {
  return CountAtoms(mol, [e, h](const QZScreenCounterTable::Atom& atom) {
    return atom.element == e && atom.totalHCount >= h;
  });
}

uint32_t QZScreenCountRingAtomsWithHydrogens(const QZMolBase& mol, uint32_t e, uint32_t h) {
  return CountAtoms(mol, [e, h](const QZScreenCounterTable::Atom& atom) {
    return atom.element == e && atom.inRing && atom.totalHCount >= h;
  });
}

uint32_t QZScreenCountElementMinHvyValence(const QZMolBase& mol, uint32_t e, uint32_t k) {
  return CountAtoms(mol, [e, k](const QZScreenCounterTable::Atom& atom) {
    return atom.element == e && atom.heavyValence >= k;
  });
}

uint32_t QZScreenCountElementSetMinHvyValence(const QZMolBase& mol, const QZBitVector& set,
                                              uint32_t k) {
  return CountAtoms(mol, [&set, k](const QZScreenCounterTable::Atom& atom) {
    return InSet(atom, set) && atom.heavyValence >= k;
  });
}

uint32_t QZScreenCountElementSet(const QZMolBase& mol, const QZBitVector& set) {
  return CountAtoms(mol,
                    [&set](const QZScreenCounterTable::Atom& atom) { return InSet(atom, set); });
}

uint32_t QZScreenCountHalides(const QZMolBase& mol) {
  return CountAtoms(mol, [](const QZScreenCounterTable::Atom& atom) { return atom.halogen; });
}

uint32_t QZScreenCountAnyChargedAtoms(const QZMolBase& mol) {
  return CountAtoms(mol,
                    [](const QZScreenCounterTable::Atom& atom) { return atom.formalCharge != 0; });
}

uint32_t QZScreenCountTripleBonds(const QZMolBase& mol) {
  return CountBonds(mol, [](const QZScreenCounterTable::Bond& bond) { return bond.order == 3; });
}

uint32_t QZScreenCountAliphaticBonds(const QZMolBase& mol, uint32_t o, uint32_t a, uint32_t b) {
  return CountBonds(mol, [o, a, b](const QZScreenCounterTable::Bond& bond) {
    return !bond.aromatic && (o == 0 || bond.order == o) && EndsMatchIn(bond, a, b);
  });
}

uint32_t QZScreenCountChainBonds(const QZMolBase& mol, uint32_t o, uint32_t a, uint32_t b) {
  return CountBonds(mol, [o, a, b](const QZScreenCounterTable::Bond& bond) {
    return !bond.inRing && (o == 0 || bond.order == o) && EndsMatchIn(bond, a, b);
  });
}

bool QZScreenBondEndsMatch(const QZBondBase& bond, uint32_t a, uint32_t b) {
  if (a == 0 && b == 0) return true;
  const QZAtomBase* begin = bond.GetBgn();
  const QZAtomBase* end = bond.GetEnd();
  if (!begin || !end) return false;
  return EndsMatch(begin->GetAtomicNum(), end->GetAtomicNum(), a, b);
}

uint32_t QZScreenCountQueryElement(const QZQMolBase& query, uint32_t e) {
  return CountQueryAtoms(query, Rule::AlternativesAndConjuncts, [e](const QZQAtomBase& atom) {
    return QZScreenExprFixesElement(atom.GetExpr(), e);
  });
}

uint32_t QZScreenCountQueryElementAromaticity(const QZQMolBase& query, uint32_t e, bool aromatic) {
  return CountQueryAtoms(query, Rule::AlternativesAndConjuncts,
                         [e, aromatic](const QZQAtomBase& atom) {
                           return QZScreenExprFixesElement(atom.GetExpr(), e) &&
                                  QZScreenExprFixesAromaticity(atom.GetExpr(), aromatic);
                         });
}

uint32_t QZScreenCountQueryAromaticElement(const QZQMolBase& query, uint32_t e) {
  return QZScreenCountQueryElementAromaticity(query, e, true);
}

uint32_t QZScreenCountQueryAliphaticElement(const QZQMolBase& query, uint32_t e) {
  return QZScreenCountQueryElementAromaticity(query, e, false);
}

uint32_t QZScreenCountQueryRingElement(const QZQMolBase& query, uint32_t e) {
  return CountQueryAtoms(query, Rule::AlternativesOnly, [e](const QZQAtomBase& atom) {
    return QZScreenExprFixesElement(atom.GetExpr(), e) && atom.IsInRing();
  });
}

uint32_t QZScreenCountQueryElementSet(const QZQMolBase& query, const QZBitVector& set) {
  return CountQueryAtoms(query, Rule::AlternativesAndConjuncts, [&set](const QZQAtomBase& atom) {
    return FixesInSet(atom.GetExpr(), set);
  });
}

uint32_t QZScreenCountQueryChargedAtoms(const QZQMolBase& query, int q, uint32_t e) {
  return CountQueryAtoms(query, Rule::AlternativesAndConjuncts, [q, e](const QZQAtomBase& atom) {
    return (e == 0 || QZScreenExprFixesElement(atom.GetExpr(), e)) &&
           FixesCharge(atom.GetExpr(), q);
  });
}

uint32_t QZScreenCountQueryAnyChargedAtoms(const QZQMolBase& query) {
  return CountQueryAtoms(query, Rule::AlternativesAndConjuncts, [](const QZQAtomBase& atom) {
    int charge = 0;
    return QZExprDeterminesFormalCharge(atom.GetExpr(), charge).IsTrue() && charge != 0;
  });
}

uint32_t QZScreenCountQueryElementBondOrder(const QZQMolBase& query, uint32_t e, uint32_t o,
                                            uint32_t k) {
  return CountQueryAtoms(query, Rule::AlternativesAndConjuncts, [e, o, k](const QZQAtomBase& atom) {
    return QZScreenExprFixesElement(atom.GetExpr(), e) &&
           QZScreenCountQueryAtomBondsOfOrder(atom, o) >= k;
  });
}

uint32_t QZScreenCountQueryElementSetBondOrder(const QZQMolBase& query, const QZBitVector& set,
                                               uint32_t o, uint32_t k) {
  return CountQueryAtoms(query, Rule::AlternativesAndConjuncts,
                         [&set, o, k](const QZQAtomBase& atom) {
                           return FixesInSet(atom.GetExpr(), set) &&
                                  QZScreenCountQueryAtomBondsOfOrder(atom, o) >= k;
                         });
}

uint32_t QZScreenCountQueryElementWithHydrogensAndBondOrder(const QZQMolBase& query, uint32_t e,
                                                            uint32_t o, uint32_t h) {
  return CountQueryAtoms(query, Rule::AlternativesAndConjuncts, [e, o, h](const QZQAtomBase& atom) {
    return QZScreenExprFixesElement(atom.GetExpr(), e) && FixesMinHCountOf(atom.GetExpr(), h) &&
           QZScreenCountQueryAtomBondsOfOrder(atom, o) >= 1;
  });
}

uint32_t QZScreenCountQueryElementConnections(const QZQMolBase& query, uint32_t e, uint32_t c) {
  return CountQueryAtoms(query, Rule::AlternativesAndConjuncts, [e, c](const QZQAtomBase& atom) {
    int fixed = 0;
    return QZScreenExprFixesElement(atom.GetExpr(), e) &&
           QZExprDeterminesConnectivity(atom.GetExpr(), fixed).IsTrue() && fixed >= 0 &&
           static_cast<uint32_t>(fixed) == c;
  });
}

uint32_t QZScreenCountQueryElementDegree(const QZQMolBase& query, uint32_t e, uint32_t d) {
  return CountQueryAtoms(query, Rule::AlternativesAndConjuncts, [e, d](const QZQAtomBase& atom) {
    int fixed = 0;
    return QZScreenExprFixesElement(atom.GetExpr(), e) &&
           QZExprDeterminesDegree(atom.GetExpr(), fixed).IsTrue() && fixed >= 0 &&
           static_cast<uint32_t>(fixed) == d;
  });
}

uint32_t QZScreenCountQueryElementHCount(const QZQMolBase& query, uint32_t e, uint32_t h) {
  return CountQueryAtoms(query, Rule::AlternativesAndConjuncts, [e, h](const QZQAtomBase& atom) {
    return QZScreenExprFixesElement(atom.GetExpr(), e) && FixesExactHCount(atom.GetExpr(), h);
  });
}

uint32_t QZScreenCountQueryElementMinHCount(const QZQMolBase& query, uint32_t e, uint32_t h) {
  return CountQueryAtoms(query, Rule::DirectOnly, [e, h](const QZQAtomBase& atom) {
    return QZScreenExprFixesElement(atom.GetExpr(), e) && FixesMinHCountOf(atom.GetExpr(), h);
  });
}

uint32_t QZScreenCountQueryRingAtomsWithHydrogens(const QZQMolBase& query, uint32_t e, uint32_t h) {
  return CountQueryAtoms(query, Rule::DirectOnly, [e, h](const QZQAtomBase& atom) {
    return atom.IsInRing() && QZScreenExprFixesElement(atom.GetExpr(), e) &&
           FixesMinHCountOf(atom.GetExpr(), h);
  });
}

uint32_t QZScreenCountQueryElementMinHvyValence(const QZQMolBase& query, uint32_t e, uint32_t k) {
  return CountQueryAtoms(query, Rule::AlternativesAndConjuncts, [e, k](const QZQAtomBase& atom) {
    return QZScreenExprFixesElement(atom.GetExpr(), e) && QZScreenQueryBondOrderSum(atom) >= k;
  });
}

uint32_t QZScreenCountQueryElementSetMinHvyValence(const QZQMolBase& query, const QZBitVector& set,
                                                   uint32_t k) {
  return CountQueryAtoms(query, Rule::AlternativesAndConjuncts, [&set, k](const QZQAtomBase& atom) {
    return FixesInSet(atom.GetExpr(), set) && QZScreenQueryBondOrderSum(atom) >= k;
  });
}

uint32_t QZScreenCountQueryTripleBonds(const QZQMolBase& query) {
  return CountQueryBonds(query, [](const QZQBondBase& bond) {
    return QZScreenExprFixesOrder(bond.GetExpr(), 3);
  });
}

uint32_t QZScreenCountQueryAliphaticBonds(const QZQMolBase& query, uint32_t o, uint32_t a,
                                          uint32_t b) {
  return CountQueryBonds(query, [o, a, b](const QZQBondBase& bond) {
    return QZScreenExprFixesAromaticity(bond.GetExpr(), false) &&
           (o == 0 || QZScreenExprFixesOrder(bond.GetExpr(), o)) &&
           QZScreenQueryBondEndsMatch(bond, a, b);
  });
}

uint32_t QZScreenCountQueryChainBonds(const QZQMolBase& query, uint32_t o, uint32_t a, uint32_t b) {
  return CountQueryBonds(query, [o, a, b](const QZQBondBase& bond) {
    bool inRing = true;
    return QZExprDeterminesRingMembership(bond.GetExpr(), inRing).IsTrue() && !inRing &&
           (o == 0 || QZScreenExprFixesOrder(bond.GetExpr(), o)) &&
           QZScreenQueryBondEndsMatch(bond, a, b);
  });
}

uint32_t QZScreenCountQueryHalides(const QZQMolBase& query) {
  return QZScreenCountQueryAtomsSatisfying(query, QZExprDeterminesHalogen);
}

uint32_t QZScreenCountQueryAtomBondsOfOrder(const QZQAtomBase& atom, uint32_t o) {
  uint32_t count = 0;
  for (QZIterHandle<QZQBondBase> bond(atom.GetQBonds()); bond; ++bond) {
    if (QZScreenExprFixesOrder(bond->GetExpr(), o)) ++count;
  }
  return count;
}

uint32_t QZScreenQueryBondOrderSum(const QZQAtomBase& atom) {
  uint32_t sum = 0;
  for (QZIterHandle<QZQBondBase> bond(atom.GetQBonds()); bond; ++bond) {
    const auto* neighbour = dynamic_cast<const QZQAtomBase*>(bond->GetNbr(&atom));
    if (!neighbour || !QZScreenExprExcludesHydrogen(neighbour->GetExpr())) continue;
    int order = 0;
    const bool fixed = QZExprDeterminesBondOrder(bond->GetExpr(), order).IsTrue() && order > 0;
    sum += fixed ? static_cast<uint32_t>(order) : 1;
  }
  return sum;
}

bool QZScreenQueryBondEndsMatch(const QZQBondBase& bond, uint32_t a, uint32_t b) {
  if (a == 0 && b == 0) return true;
  const QZAtomBase* begin = bond.GetBgn();
  const QZAtomBase* end = bond.GetEnd();
  if (!dynamic_cast<const QZQAtomBase*>(begin) || !dynamic_cast<const QZQAtomBase*>(end)) {
    return false;
  }
  const uint32_t beginElement = FixedElement(begin);
  const uint32_t endElement = FixedElement(end);
  if (beginElement == 0 && endElement == 0) return false;
  return EndsMatch(beginElement, endElement, a, b);
}

uint32_t QZScreenCountQueryAtomsSatisfying(const QZQMolBase& query, QZScreenAtomAnalysis analysis) {
  uint32_t count = 0;
  for (QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    const QZExprBase* expr = atom->GetExpr();
    if (expr && expr->GetKind() == QZExprKind::Recurs) {
      const auto* recursive = static_cast<const QZRecursExpr*>(expr);
      return QZScreenCountQueryAtomsSatisfying(recursive->GetSearch().GetPattern(), analysis);
    }
    if (analysis(expr).IsTrue()) ++count;
  }
  return count;
}

}  // namespace QZChem
