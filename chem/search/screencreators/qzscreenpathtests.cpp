// One search per shape over either side: the molecule side reads atomic numbers and bond orders,
// the query side what the expressions fix. A query side never accepts a bond or atom that the
// molecule side would refuse for a molecule the query matches, so a shape found in a query is
// found in every molecule it matches. The searches are depth-first over the short paths of the
// screen tables, with a visited flag per atom index; they stop at the first path found.
#include "chem/search/screencreators/qzscreenpathtests.h"

#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t, uint32_t

#include "chem/model/qzatombase.h"                               // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                               // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                                // for QZChem::QZMolBase
#include "chem/model/qzqatom.h"                                  // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"                                  // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"                               // for QZChem::QZQMolBase
#include "chem/query/qzexpranalysis.h"                           // for QZChem::QZExprDeterminesBondOrder
#include "chem/search/screencreators/qzscreenelementcounters.h"  // for QZChem::QZScreenExprFixesElement
#include "chem/search/screencreators/qzscreenelementmasks.h"     // for QZChem::QZScreenElementInSet
#include "chem/search/screencreators/qzscreenqueryscheme.h"      // for QZChem::QZScreenQueryHas
#include "foundation/qziterhandle.h"                             // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZBitVector;
using QZSystem::QZIterHandle;

// One flag per atom index.
class AtomFlags {
 public:
  explicit AtomFlags(const QZMolBase& mol) : flags_(mol.GetMaxAtomIdx() + 1, 0) {}
  bool IsSet(const QZAtomBase& atom) const {
    const uint32_t index = atom.GetIdx();
    // An index past the molecule is never free.
    return index >= flags_.size() || flags_[index] != 0;
  }
  void Set(const QZAtomBase& atom, bool value) {
    const uint32_t index = atom.GetIdx();
    if (index < flags_.size()) flags_[index] = value ? 1 : 0;
  }
  void Clear() { flags_.assign(flags_.size(), 0); }

 private:
  std::vector<uint8_t> flags_;
};

struct MoleculeSide {
  static bool HasElement(const QZAtomBase& atom, int e) {
    return e >= 0 && atom.GetAtomicNum() == static_cast<uint32_t>(e);
  }
  static bool BondPasses(const QZBondBase& bond, int o, bool aromaticFallback) {
    if (o == 0 || (aromaticFallback && bond.IsAromatic())) return true;
    return o > 0 && bond.GetOrder() == static_cast<uint32_t>(o);
  }
  // The ring's first bond may always be aromatic in place of its order.
  static bool FirstRingBondPasses(const QZBondBase& bond, int o, bool) {
    return BondPasses(bond, o, true);
  }
  static bool IsStarCentre(const QZAtomBase& atom, uint32_t e, bool) {
    return atom.GetAtomicNum() == e && atom.GetHvyDegree() > 2;
  }
};

struct QuerySide {
  static bool HasElement(const QZAtomBase& atom, int e) {
    const auto* queryAtom = dynamic_cast<const QZQAtomBase*>(&atom);
    return queryAtom && e > 0 &&
           QZScreenExprFixesElement(queryAtom->GetExpr(), static_cast<uint32_t>(e));
  }
  static bool BondPasses(const QZBondBase& bond, int o, bool aromaticFallback) {
    return QZScreenQueryPathBondMatches(dynamic_cast<const QZQBondBase*>(&bond), o,
                                        aromaticFallback);
  }
  static bool FirstRingBondPasses(const QZBondBase& bond, int o, bool aromaticFallback) {
    return BondPasses(bond, o, aromaticFallback);
  }
  // Heavy neighbours are those that cannot be hydrogen: a neighbour left open might match an
  // explicit hydrogen of the target, which the target's heavy degree leaves out.
  static bool IsStarCentre(const QZAtomBase& atom, uint32_t e, bool inRing) {
    const auto* queryAtom = dynamic_cast<const QZQAtomBase*>(&atom);
    if (!queryAtom || (inRing && !atom.IsInRing()) ||
        !QZScreenExprFixesElement(queryAtom->GetExpr(), e)) {
      return false;
    }
    uint32_t heavy = 0;
    for (QZIterHandle<QZQAtomBase> neighbour(queryAtom->GetQAtoms()); neighbour; ++neighbour) {
      if (QZScreenExprExcludesHydrogen(neighbour->GetExpr())) ++heavy;
    }
    return heavy > 2;
  }
};

template <class Side>
bool ExtendChain(const QZAtomBase& atom, const std::vector<int>& path, uint32_t depth, uint32_t n,
                 AtomFlags& visited, bool aromaticFallback) {
  if (depth == n) return true;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    const QZAtomBase* next = bond->GetNbr(&atom);
    if (!next || visited.IsSet(*next) || !Side::HasElement(*next, path[2 * (depth + 1)]) ||
        !Side::BondPasses(**bond, path[2 * depth + 1], aromaticFallback)) {
      continue;
    }
    visited.Set(*next, true);
    const bool found = ExtendChain<Side>(*next, path, depth + 1, n, visited, aromaticFallback);
    visited.Set(*next, false);
    if (found) return true;
  }
  return false;
}

template <class Side>
bool HasChain(const QZMolBase& mol, const std::vector<int>& path) {
  if (path.size() % 2 == 0) return false;
  const uint32_t n = static_cast<uint32_t>(path.size() / 2);
  const bool aromaticFallback = QZScreenPathBondPatternAllowed(path);
  AtomFlags visited(mol);
  for (QZIterHandle<QZAtomBase> start(mol.GetAtoms()); start; ++start) {
    if (!Side::HasElement(**start, path[0])) continue;
    visited.Set(**start, true);
    const bool found = ExtendChain<Side>(**start, path, 0, n, visited, aromaticFallback);
    visited.Set(**start, false);
    if (found) return true;
  }
  return false;
}

template <class Side>
bool CloseRing(const QZAtomBase& atom, const QZAtomBase& start, const std::vector<int>& path,
               uint32_t depth, uint32_t n, AtomFlags& visited, bool aromaticFallback) {
  if (depth == n) return &atom == &start;
  if (visited.IsSet(atom) || !Side::HasElement(atom, path[2 * depth])) return false;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    const QZAtomBase* next = bond->GetNbr(&atom);
    if (!next || !bond->IsInRing() ||
        !Side::BondPasses(**bond, path[2 * depth + 1], aromaticFallback)) {
      continue;
    }
    visited.Set(atom, true);
    const bool found =
        CloseRing<Side>(*next, start, path, depth + 1, n, visited, aromaticFallback);
    visited.Set(atom, false);
    if (found) return true;
  }
  return false;
}

bool IsAllowed(const std::vector<uint32_t>& allowed, uint32_t index) {
  const size_t word = index / 32;
  return word < allowed.size() && ((allowed[word] >> (index % 32)) & 1u) != 0;
}

template <class Side>
bool HasRing(const QZMolBase& mol, const std::vector<int>& path,
             const std::vector<uint32_t>& allowed) {
  if (path.empty() || path.size() % 2 != 0) return false;
  const uint32_t n = static_cast<uint32_t>(path.size() / 2);
  if (mol.NumAtoms() < n) return false;
  AtomFlags visited(mol);
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!IsAllowed(allowed, atom->GetIdx())) visited.Set(**atom, true);
  }
  const bool aromaticFallback = QZScreenPathBondPatternAllowed(path);
  for (QZIterHandle<QZAtomBase> start(mol.GetAtoms()); start; ++start) {
    if (visited.IsSet(**start) || !Side::HasElement(**start, path[0])) continue;
    for (QZIterHandle<QZBondBase> bond(start->GetBonds()); bond; ++bond) {
      const QZAtomBase* next = bond->GetNbr(*start);
      if (!next || !bond->IsInRing() ||
          !Side::FirstRingBondPasses(**bond, path[1], aromaticFallback)) {
        continue;
      }
      visited.Set(**start, true);
      const bool found = CloseRing<Side>(*next, **start, path, 1, n, visited, aromaticFallback);
      visited.Set(**start, false);
      if (found) return true;
    }
  }
  return false;
}

// One pass over the star's pairs: those with an order (ordered) or those without.
template <class Side>
bool MatchStarPass(const QZAtomBase& centre, const std::vector<int>& star, bool inRing,
                   AtomFlags& used, bool ordered) {
  for (size_t i = 0; i + 1 < star.size(); i += 2) {
    const int o = star[i];
    const int x = star[i + 1];
    if ((o != 0) != ordered) continue;
    bool picked = false;
    for (QZIterHandle<QZBondBase> bond(centre.GetBonds()); bond && !picked; ++bond) {
      const QZAtomBase* neighbour = bond->GetNbr(&centre);
      if (!neighbour || used.IsSet(*neighbour) || !Side::HasElement(*neighbour, x) ||
          (inRing && !neighbour->IsInRing()) || (o != 0 && !Side::BondPasses(**bond, o, false))) {
        continue;
      }
      used.Set(*neighbour, true);
      picked = true;
    }
    if (!picked) return false;
  }
  return true;
}

template <class Side>
bool HasStar(const QZMolBase& mol, uint32_t e, const std::vector<int>& star, bool inRing) {
  AtomFlags used(mol);
  for (QZIterHandle<QZAtomBase> centre(mol.GetAtoms()); centre; ++centre) {
    if (!Side::IsStarCentre(**centre, e, inRing)) continue;
    used.Clear();
    if (MatchStarPass<Side>(**centre, star, inRing, used, true) &&
        MatchStarPass<Side>(**centre, star, inRing, used, false)) {
      return true;
    }
  }
  return false;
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

bool QZScreenHasElementPath(const QZMolBase& mol, const std::vector<int>& path) {
  return HasChain<MoleculeSide>(mol, path);
}

bool QZScreenQueryHasElementPath(const QZQMolBase& query, const std::vector<int>& path) {
  return QZScreenQueryHas(query, [&path](const QZQMolBase& one) {
    return path.size() / 2 < one.NumAtoms() && HasChain<QuerySide>(one, path);
  });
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

bool QZScreenHasRingElementPath(const QZMolBase& mol, const std::vector<int>& path,
                                const std::vector<uint32_t>& allowed) {
  return HasRing<MoleculeSide>(mol, path, allowed);
}

bool QZScreenQueryHasRingElementPath(const QZQMolBase& query, const std::vector<int>& path,
                                     const std::vector<uint32_t>& allowed) {
  return HasRing<QuerySide>(query, path, allowed);
}

bool QZScreenHasElementBondPath(const QZMolBase& mol, uint32_t e, const std::vector<int>& star,
                                bool inRing) {
  return HasStar<MoleculeSide>(mol, e, star, inRing);
}

bool QZScreenQueryHasElementBondPath(const QZQMolBase& query, uint32_t e,
                                     const std::vector<int>& star, bool inRing) {
  return QZScreenQueryHas(query, [e, &star, inRing](const QZQMolBase& one) {
    return HasStar<QuerySide>(one, e, star, inRing);
  });
}

uint32_t QZScreenCountAdjacentElementPairs(const QZMolBase& mol, const QZBitVector& a,
                                           const QZBitVector& b) {
  return CountAdjacentPairs(
      mol, [&a](const QZAtomBase& atom) { return QZScreenElementInSet(a, atom.GetAtomicNum()); },
      [&b](const QZAtomBase& atom) { return QZScreenElementInSet(b, atom.GetAtomicNum()); });
}

uint32_t QZScreenCountQueryAdjacentElementPairs(const QZQMolBase& query, const QZBitVector& a,
                                                const QZBitVector& b) {
  return QZScreenQueryCount(query, QZScreenRecursionRule::AlternativesOnly,
                            [&a, &b](const QZQMolBase& one) {
                              return CountAdjacentPairs(
                                  one, [&a](const QZAtomBase& atom) { return FixesInSet(atom, a); },
                                  [&b](const QZAtomBase& atom) { return FixesInSet(atom, b); });
                            });
}

}  // namespace QZChem
