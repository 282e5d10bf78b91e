// One search per shape over either side's QZScreenPathGraph: the molecule side's holds atomic
// numbers and bond orders, the query side's what the expressions fix. A query side never accepts a
// bond or atom that the molecule side would refuse for a molecule the query matches, so a shape
// found in a query is found in every molecule it matches. The searches are depth-first over the
// short paths of the screen tables, with a visited flag per atom index; they stop at the first path
// found. The molecule side reads the graph an open memo keeps, read once for all the tests.
#include "chem/search/screencreators/qzscreenpathtests.h"

#include <cstddef>  // for size_t
#include <cstdint>   // for uint8_t, uint32_t

#include "chem/model/qzatombase.h"                            // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                             // for QZChem::QZMolBase
#include "chem/model/qzqatom.h"                               // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"                               // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"                            // for QZChem::QZQMolBase
#include "chem/query/qzexpranalysis.h"                        // for QZExprDeterminesBondOrder
#include "chem/search/screencreators/qzscreenelementmasks.h"  // for QZChem::QZScreenElementInSet
#include "chem/search/screencreators/qzscreenmoleculememo.h"  // for QZChem::QZScreenMoleculeMemo
#include "chem/search/screencreators/qzscreenpathgraph.h"     // for QZChem::QZScreenPathGraph
#include "chem/search/screencreators/qzscreenqueryscheme.h"   // for QZChem::QZScreenQueryHas
#include "chem/search/screencreators/qzscreenside.h"          // for QZChem::QZScreenSide
#include "foundation/qziterhandle.h"                          // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZBitVector;
using QZSystem::QZIterHandle;
using Atom = QZScreenPathGraph::Atom;
using Neighbour = QZScreenPathGraph::Neighbour;

// One flag per atom index.
using AtomFlags = std::vector<uint8_t>;

bool HasElement(const Atom& atom, int e) {
  return e >= 0 && atom.element == static_cast<uint32_t>(e);
}

// The tables name the orders 0 to 7 only; the masks hold no others.
bool BondPasses(const Neighbour& bond, int o, bool aromaticFallback) {
  const uint8_t orders = aromaticFallback ? bond.ordersWithAromatic : bond.orders;
  return o >= 0 && o < 8 && ((orders >> o) & 1u) != 0;
}

bool ExtendChain(const QZScreenPathGraph& graph, uint32_t atom, const std::vector<int>& path,
                 uint32_t depth, uint32_t n, AtomFlags& visited, bool aromaticFallback) {
  if (depth == n) return true;
  const Atom& here = graph.Atoms()[atom];
  for (uint32_t i = here.firstNeighbour; i < here.endNeighbour; ++i) {
    const Neighbour& bond = graph.Neighbours()[i];
    if (visited[bond.atom] || !HasElement(graph.Atoms()[bond.atom], path[2 * (depth + 1)]) ||
        !BondPasses(bond, path[2 * depth + 1], aromaticFallback)) {
      continue;
    }
    visited[bond.atom] = 1;
    const bool found =
        ExtendChain(graph, bond.atom, path, depth + 1, n, visited, aromaticFallback);
    visited[bond.atom] = 0;
    if (found) return true;
  }
  return false;
}

bool HasChain(const QZScreenPathGraph& graph, const std::vector<int>& path) {
  if (path.size() % 2 == 0) return false;
  const uint32_t n = static_cast<uint32_t>(path.size() / 2);
  if (graph.AtomCount() <= n) return false;
  const bool aromaticFallback = QZScreenPathBondPatternAllowed(path);
  AtomFlags visited(graph.Atoms().size(), 0);
  const auto atoms = static_cast<uint32_t>(graph.Atoms().size());
  for (uint32_t start = 0; start < atoms; ++start) {
    if (!HasElement(graph.Atoms()[start], path[0])) continue;
    visited[start] = 1;
    const bool found = ExtendChain(graph, start, path, 0, n, visited, aromaticFallback);
    visited[start] = 0;
    if (found) return true;
  }
  return false;
}

bool CloseRing(const QZScreenPathGraph& graph, uint32_t atom, uint32_t start,
               const std::vector<int>& path, uint32_t depth, uint32_t n, AtomFlags& visited,
               bool aromaticFallback) {
  if (depth == n) return atom == start;
  const Atom& here = graph.Atoms()[atom];
  if (visited[atom] || !HasElement(here, path[2 * depth])) return false;
  for (uint32_t i = here.firstNeighbour; i < here.endNeighbour; ++i) {
    const Neighbour& bond = graph.Neighbours()[i];
    if (!bond.ringBond || !BondPasses(bond, path[2 * depth + 1], aromaticFallback)) continue;
    visited[atom] = 1;
    const bool found =
        CloseRing(graph, bond.atom, start, path, depth + 1, n, visited, aromaticFallback);
    visited[atom] = 0;
    if (found) return true;
  }
  return false;
}

bool IsAllowed(const std::vector<uint32_t>& allowed, uint32_t index) {
  const size_t word = index / 32;
  return word < allowed.size() && ((allowed[word] >> (index % 32)) & 1u) != 0;
}

bool HasRing(const QZScreenPathGraph& graph, const std::vector<int>& path,
             const std::vector<uint32_t>& allowed) {
  if (path.empty() || path.size() % 2 != 0) return false;
  const uint32_t n = static_cast<uint32_t>(path.size() / 2);
  if (graph.AtomCount() < n) return false;
  AtomFlags visited(graph.Atoms().size(), 0);
  const auto atoms = static_cast<uint32_t>(graph.Atoms().size());
  for (uint32_t atom = 0; atom < atoms; ++atom) {
    if (!IsAllowed(allowed, atom)) visited[atom] = 1;
  }
  const bool aromaticFallback = QZScreenPathBondPatternAllowed(path);
  const bool firstFallback = aromaticFallback || graph.FirstRingBondAromaticAlways();
  for (uint32_t start = 0; start < atoms; ++start) {
    const Atom& first = graph.Atoms()[start];
    if (visited[start] || !HasElement(first, path[0])) continue;
    for (uint32_t i = first.firstNeighbour; i < first.endNeighbour; ++i) {
      const Neighbour& bond = graph.Neighbours()[i];
      if (!bond.ringBond || !BondPasses(bond, path[1], firstFallback)) continue;
      visited[start] = 1;
      const bool found =
          CloseRing(graph, bond.atom, start, path, 1, n, visited, aromaticFallback);
      visited[start] = 0;
      if (found) return true;
    }
  }
  return false;
}

// One pass over the star's pairs: those with an order (ordered) or those without. Each neighbour
// it takes is flagged in used and listed in taken.
bool MatchStarPass(const QZScreenPathGraph& graph, const Atom& centre,
                   const std::vector<int>& star, bool inRing, AtomFlags& used,
                   std::vector<uint32_t>& taken, bool ordered) {
  for (size_t i = 0; i + 1 < star.size(); i += 2) {
    const int o = star[i];
    const int x = star[i + 1];
    if ((o != 0) != ordered) continue;
    bool picked = false;
    for (uint32_t b = centre.firstNeighbour; b < centre.endNeighbour && !picked; ++b) {
      const Neighbour& bond = graph.Neighbours()[b];
      const Atom& neighbour = graph.Atoms()[bond.atom];
      if (used[bond.atom] || !HasElement(neighbour, x) || (inRing && !neighbour.inRing) ||
          (o != 0 && !BondPasses(bond, o, false))) {
        continue;
      }
      used[bond.atom] = 1;
      taken.push_back(bond.atom);
      picked = true;
    }
    if (!picked) return false;
  }
  return true;
}

bool HasStar(const QZScreenPathGraph& graph, uint32_t e, const std::vector<int>& star,
             bool inRing) {
  const bool centreInRing = inRing && graph.RingBranchCentreInRing();
  AtomFlags used(graph.Atoms().size(), 0);
  std::vector<uint32_t> taken;
  for (const Atom& centre : graph.Atoms()) {
    if (centre.element != e || centre.heavyDegree <= 2 || (centreInRing && !centre.inRing)) {
      continue;
    }
    const bool found = MatchStarPass(graph, centre, star, inRing, used, taken, true) &&
                       MatchStarPass(graph, centre, star, inRing, used, taken, false);
    if (found) return true;
    for (const uint32_t atom : taken) used[atom] = 0;
    taken.clear();
  }
  return false;
}

// Whether test holds on the side's graph: the one an open memo keeps of the molecule (else one
// read now), or the query's; with overAlternatives, in every OR alternative of a one-atom query
// of recursive SMARTS.
template <class Test>
bool HoldsOnGraph(const QZScreenSide& side, bool overAlternatives, const Test& test) {
  if (const QZQMolBase* query = side.QueryOrNull()) {
    if (!overAlternatives) return test(QZScreenPathGraph::OfQuery(*query));
    return QZScreenQueryHas(
        *query, [&test](const QZQMolBase& one) { return test(QZScreenPathGraph::OfQuery(one)); });
  }
  if (const QZScreenPathGraph* kept = QZScreenMoleculeMemo::FindPathGraph(side.Graph())) {
    return test(*kept);
  }
  return test(QZScreenPathGraph::OfMolecule(side.Graph()));
}

bool FixesInSet(const QZAtomBase& atom, const QZBitVector& set) {
  const auto* queryAtom = dynamic_cast<const QZQAtomBase*>(&atom);
  return queryAtom && QZExprDeterminesElementInSet(queryAtom->GetExpr(), set, true).IsTrue();
}

template <class InA, class InB>
uint32_t CountAdjacentPairs(const QZMolBase& mol, const InA& inA, const InB& inB) {
  uint32_t count = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!inA(**atom)) continue;
    for (QZIterHandle<QZAtomBase> neighbour(atom->GetAtoms()); neighbour; ++neighbour) {
      if (neighbour->GetIdx() <= atom->GetIdx() && inB(**neighbour)) ++count;
    }
  }
  return count;
}

}  // namespace

bool QZScreenPathBondPatternAllowed(const std::vector<int>& path) {
  uint32_t orders = 0;
  bool allDouble = true;
  bool allSingle = true;
  bool anyOpen = false;
  for (size_t i = 1; i < path.size(); i += 2) {
    const int order = path[i];
    if (order == 3) return false;
    ++orders;
    allDouble = allDouble && order == 2;
    allSingle = allSingle && order == 1;
    anyOpen = anyOpen || order == 0;
  }
  return !allDouble && !(orders >= 3 && allSingle) && anyOpen;
}

bool QZScreenQueryPathBondMatches(const QZQBondBase* bond, int o, bool aromaticFallback) {
  if (!bond) return false;
  if (o == 0) return true;
  int order = 0;
  const QZTriState& fixed = QZExprDeterminesBondOrder(bond->GetExpr(), order);
  if (fixed.IsTrue()) return order == o;
  if (!aromaticFallback || fixed != QZTriMaybe) return false;
  // The fused "aromatic or order o" leaf: both analyses answer maybe, with the aromatic flag and
  // the order it names.
  bool aromatic = false;
  return QZExprDeterminesAromaticity(bond->GetExpr(), aromatic) == QZTriMaybe && aromatic &&
         order == o;
}

bool QZScreenSide::HasElementPath(const std::vector<int>& path) const {
  return HoldsOnGraph(*this, true,
                      [&path](const QZScreenPathGraph& graph) { return HasChain(graph, path); });
}

bool QZScreenSide::HasRingElementPath(const std::vector<int>& path,
                                      const std::vector<uint32_t>& allowed) const {
  return HoldsOnGraph(*this, false, [&](const QZScreenPathGraph& graph) {
    return HasRing(graph, path, allowed);
  });
}

bool QZScreenSide::HasElementBondPath(uint32_t centre, const std::vector<int>& star,
                                      bool inRing) const {
  return HoldsOnGraph(*this, true, [&](const QZScreenPathGraph& graph) {
    return HasStar(graph, centre, star, inRing);
  });
}

uint32_t QZScreenSide::AdjacentElementPairs(const QZBitVector& a, const QZBitVector& b) const {
  if (query_) {
    auto inA = [&a](const QZAtomBase& atom) { return FixesInSet(atom, a); };
    auto inB = [&b](const QZAtomBase& atom) { return FixesInSet(atom, b); };
    return QZScreenQueryCount(
        *query_, QZScreenRecursionRule::AlternativesOnly,
        [&](const QZQMolBase& one) { return CountAdjacentPairs(one, inA, inB); });
  }
  return CountAdjacentPairs(
      graph_, [&a](const QZAtomBase& atom) { return QZScreenElementInSet(a, atom.GetAtomicNum()); },
      [&b](const QZAtomBase& atom) { return QZScreenElementInSet(b, atom.GetAtomicNum()); });
}

}  // namespace QZChem
