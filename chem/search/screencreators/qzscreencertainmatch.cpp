// The query graph carries a property only where the query preparation wrote it (elements and bond
// orders that an expression fixes) or where the graph itself decides it (rings); everywhere else
// it holds defaults (aromatic false, order 0, charge 0) that a pattern would read as facts.
#include "chem/search/screencreators/qzscreencertainmatch.h"

#include <cstdint>        // for uint32_t
#include <set>            // for std::set
#include <unordered_map>  // for std::unordered_map

#include "chem/match/qzmatch.h"                             // for QZChem::QZMatchBase
#include "chem/model/qzexpr.h"                              // for QZChem::QZExprKind
#include "chem/model/qzqatom.h"                             // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"                             // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"                          // for QZChem::QZQMolBase
#include "chem/query/qzexpranalysis.h"  // for QZChem::QZExprDeterminesAromaticity
#include "chem/query/qzexprwalkers.h"   // for QZChem::QZExprCollectKinds
#include "chem/search/screencreators/qzscreencollectors.h"  // for QZChem::QZScreenMatchHasUncertainElement
#include "foundation/qziterhandle.h"                        // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

namespace K = QZExprKind;

// Atom kinds by what they read of the matched atom.
const std::set<uint32_t> kAtomReadsAromaticity = {K::AromElem, K::Aromatic, K::AromRingElem,
                                                  K::AromElemMinDegree};
const std::set<uint32_t> kAtomReadsCharge = {K::Charge, K::ElemCharge};
const std::set<uint32_t> kAtomReadsRing = {K::Ring, K::Size, K::RingBondCount, K::RingElem,
                                           K::AromRingElem};
// Element tests are covered by the element check; a minimum degree met in the query graph is met
// by every hit, which has at least the query's neighbours.
const std::set<uint32_t> kAtomSafe = {
    K::And,  K::Or,   K::Not,           K::Const,    K::Element,      K::AromElem,
    K::Aromatic, K::Charge, K::MinDegree, K::Ring, K::Size, K::RingBondCount, K::RingElem,
    K::AromRingElem, K::ElemCharge, K::ElemMinDegree, K::AromElemMinDegree};
// Bond kinds that read the order or the aromatic flag, and those that read ring membership.
const std::set<uint32_t> kBondReadsOrder = {K::Aromatic,      K::DefaultEdge,     K::BondOrder,
                                            K::RingBondOrder, K::AromBondOrder,   K::AromOrBondOrder,
                                            K::RingDefaultEdge, K::AromRingBondOrder};
const std::set<uint32_t> kBondReadsRing = {K::Ring, K::RingBondOrder, K::RingDefaultEdge,
                                           K::AromRingBondOrder};
const std::set<uint32_t> kBondSafe = {K::And,           K::Or,           K::Not,
                                      K::Const,         K::Aromatic,     K::Ring,
                                      K::DefaultEdge,   K::BondOrder,    K::RingBondOrder,
                                      K::AromBondOrder, K::AromOrBondOrder, K::RingDefaultEdge,
                                      K::AromRingBondOrder};
// Inside a recursive pattern only these are read soundly from the graph: no negation (a NOT over
// an element holds on an atom whose element is open), no aromaticity or order.
const std::set<uint32_t> kRecursiveSafe = {K::And, K::Or, K::Const, K::Element, K::Ring, K::Size};

bool Intersects(const std::set<uint32_t>& kinds, const std::set<uint32_t>& of) {
  for (const uint32_t kind : kinds) {
    if (of.count(kind)) return true;
  }
  return false;
}

bool AllIn(const std::set<uint32_t>& kinds, const std::set<uint32_t>& of) {
  for (const uint32_t kind : kinds) {
    if (!of.count(kind)) return false;
  }
  return true;
}

uint32_t CollectRecursive(const QZQMolBase& pattern, std::set<uint32_t>& kinds) {
  QZQueryCollectAtomKinds(pattern, kinds);
  QZQueryCollectBondKinds(pattern, kinds);
  return static_cast<uint32_t>(kinds.size());
}

// The recursive sub-patterns of a tree use only what the graph answers for every hit.
bool RecursionIsSafe(const QZExprBase* expr) {
  std::set<uint32_t> inner;
  std::set<uint32_t> top;
  QZExprCollectKinds(expr, top, nullptr);
  if (!top.count(QZExprKind::Recurs)) return true;
  QZExprCollectKinds(expr, inner, CollectRecursive);
  for (const uint32_t kind : top) inner.erase(kind);
  return AllIn(inner, kRecursiveSafe);
}

bool RingTestIsSafe(const std::set<uint32_t>& kinds, const std::set<uint32_t>& ringKinds,
                    bool graphInRing) {
  if (!Intersects(kinds, ringKinds)) return true;
  // A test that passed on a ring member of the query graph asked for a ring every hit has; on a
  // chain member, or under a negation, it may have asked for the absence of one.
  return graphInRing && !kinds.count(QZExprKind::Not);
}

bool AtomIsCertain(const QZQAtomBase& pattern, const QZQAtomBase& atom) {
  // Whatever the pattern tests, the graph must hold the element the atom's expression fixes: a
  // type whose preparation writes no elements leaves a parsed SMARTS query at atomic number 0, and
  // a match of "*" would count where the element patterns of the same family cannot.
  int element = 0;
  if (!QZExprDeterminesElement(atom.GetExpr(), element).IsTrue() || element < 0 ||
      static_cast<uint32_t>(element) != atom.GetAtomicNum()) {
    return false;
  }
  std::set<uint32_t> kinds;
  QZExprCollectKinds(pattern.GetExpr(), kinds, nullptr);
  kinds.erase(QZExprKind::Recurs);
  if (!AllIn(kinds, kAtomSafe) || !RecursionIsSafe(pattern.GetExpr())) return false;
  if (Intersects(kinds, kAtomReadsAromaticity)) {
    bool aromatic = false;
    if (!QZExprDeterminesAromaticity(atom.GetExpr(), aromatic).IsTrue() ||
        aromatic != atom.IsAromatic()) {
      return false;
    }
  }
  if (Intersects(kinds, kAtomReadsCharge)) {
    int charge = 0;
    if (!QZExprDeterminesFormalCharge(atom.GetExpr(), charge).IsTrue() ||
        charge != atom.GetFormalCharge()) {
      return false;
    }
  }
  return RingTestIsSafe(kinds, kAtomReadsRing, atom.IsInRing());
}

bool BondIsCertain(const QZQBondBase& pattern, const QZQBondBase& bond) {
  std::set<uint32_t> kinds;
  QZExprCollectKinds(pattern.GetExpr(), kinds, nullptr);
  if (!AllIn(kinds, kBondSafe)) return false;
  if (Intersects(kinds, kBondReadsOrder)) {
    bool aromatic = false;
    if (!QZExprDeterminesAromaticity(bond.GetExpr(), aromatic).IsTrue() ||
        aromatic != bond.IsAromatic()) {
      return false;
    }
    int order = 0;
    if (!aromatic && (!QZExprDeterminesBondOrder(bond.GetExpr(), order).IsTrue() ||
                      static_cast<uint32_t>(order) != bond.GetOrder())) {
      return false;
    }
  }
  return RingTestIsSafe(kinds, kBondReadsRing, bond.IsInRing());
}

}  // namespace

bool QZScreenMatchIsCertain(const QZQMolBase& query, const QZMatchBase& match) {
  if (QZScreenMatchHasUncertainElement(query, match)) return false;
  std::unordered_map<uint32_t, const QZQAtomBase*> atoms;
  for (QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    atoms.emplace(atom->GetIdx(), *atom);
  }
  std::unordered_map<uint32_t, const QZQBondBase*> bonds;
  for (QZIterHandle<QZQBondBase> bond(query.GetQBonds()); bond; ++bond) {
    bonds.emplace(bond->GetIdx(), *bond);
  }
  // The pattern side of a pair is an atom (bond) of the searching pattern's own query molecule.
  for (QZIterHandle<QZAtomMatchPair> pair(match.GetAtoms()); pair; ++pair) {
    const auto found = atoms.find(pair->target->GetIdx());
    if (found == atoms.end() ||
        !AtomIsCertain(*static_cast<const QZQAtomBase*>(pair->pattern), *found->second)) {
      return false;
    }
  }
  for (QZIterHandle<QZBondMatchPair> pair(match.GetBonds()); pair; ++pair) {
    const auto found = bonds.find(pair->target->GetIdx());
    if (found == bonds.end() ||
        !BondIsCertain(*static_cast<const QZQBondBase*>(pair->pattern), *found->second)) {
      return false;
    }
  }
  return true;
}

}  // namespace QZChem
