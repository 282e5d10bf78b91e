// Fragments are flooded with an explicit stack and a flag per atom index, so neither a long chain
// nor a large fragment costs recursion depth or a search through the fragment found so far.
#include "chem/search/screencreators/qzscreenfragmentcounters.h"

#include <algorithm>  // for std::max
#include <cstdint>    // for uint32_t, UINT32_MAX
#include <optional>   // for std::optional
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"                               // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"                          // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"                               // for QZChem::QZBondBase
#include "chem/model/qzcomponents.h"                             // for QZChem::QZDetermineRingSystems
#include "chem/model/qzmolbase.h"                                // for QZChem::QZMolBase
#include "chem/model/qzqatom.h"                                  // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"                                  // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"                               // for QZChem::QZQMolBase
#include "chem/perception/qzatomfunctors.h"                      // for QZChem::QZAtomIsInRing
#include "chem/query/qzexpranalysis.h"                           // for QZChem::QZExprDeterminesElement
#include "chem/search/screencreators/qzscreenelementcounters.h"  // for QZChem::QZScreenExprFixesElement
#include "chem/search/screencreators/qzscreenelementmasks.h"     // for QZChem::QZScreenHeteroElementMask
#include "chem/search/screencreators/qzscreenmoleculememo.h"     // for QZChem::QZScreenMoleculeMemo
#include "chem/search/screencreators/qzscreenmoleculereading.h"  // for QZScreenMoleculeReading
#include "chem/search/screencreators/qzscreenqueryfixes.h"       // for the aromatic-flag test
#include "chem/search/screencreators/qzscreenside.h"             // for QZChem::QZScreenSide
#include "foundation/qziterhandle.h"                             // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZBitVector;
using QZSystem::QZIterHandle;

const QZBitVector& HeteroElements() {
  static const QZBitVector mask = QZScreenHeteroElementMask();
  return mask;
}

// A query atom counts as non-carbon when its expression fixes another element, keeps it among
// the halogens, or keeps it off hydrogen and carbon.
class QueryNonCarbon final : public QZScreenAtomPredicate {
 public:
  bool operator()(const QZAtomBase& atom) const override {
    const auto* queryAtom = dynamic_cast<const QZQAtomBase*>(&atom);
    if (!queryAtom) return false;
    const QZExprBase* expr = queryAtom->GetExpr();
    int element = 0;
    if (QZExprDeterminesElement(expr, element).IsTrue() && element > 0 &&
        element != QZAtomicNum::Carbon) {
      return true;
    }
    if (QZExprDeterminesHalogen(expr).IsTrue()) return true;
    return QZExprDeterminesElementInSet(expr, HeteroElements(), true).IsTrue();
  }
  QueryNonCarbon* CreateCopy() const override { return new QueryNonCarbon(*this); }
};

class NonCarbon final : public QZScreenAtomPredicate {
 public:
  bool operator()(const QZAtomBase& atom) const override {
    return atom.GetAtomicNum() != QZAtomicNum::Carbon;
  }
  NonCarbon* CreateCopy() const override { return new NonCarbon(*this); }
};

bool FixesNotAromatic(const QZAtomBase* atom) {
  const auto* queryAtom = dynamic_cast<const QZQAtomBase*>(atom);
  return queryAtom && QZScreenExprFixesAromaticity(queryAtom->GetExpr(), false);
}

using Reading = QZScreenMoleculeReading;

// The largest fragment of the atoms and bonds that pass the tests, over the structure's reading:
// the open memo's, or one read now. It does not hang on the order in which the atoms are taken.
template <class AtomTest, class BondTest>
uint32_t LargestFragment(const QZMolBase& structure, const AtomTest& atomTest,
                         const BondTest& bondTest) {
  std::optional<Reading> local;
  const Reading& reading = Reading::Of(structure, local);
  const std::vector<Reading::Atom>& atoms = reading.Atoms();
  // By atom index, the row of each atom that passes and is not reached yet; an atom index past
  // GetMaxAtomIdx takes no part.
  constexpr uint32_t None = UINT32_MAX;
  std::vector<uint32_t> free(structure.GetMaxAtomIdx(), None);
  for (uint32_t row = 0; row < atoms.size(); ++row) {
    if (atoms[row].index < free.size() && atomTest(atoms[row])) free[atoms[row].index] = row;
  }
  std::vector<uint32_t> stack;
  uint32_t largest = 0;
  for (const uint32_t start : free) {
    if (start == None || free[atoms[start].index] == None) continue;
    free[atoms[start].index] = None;
    stack.assign(1, start);
    uint32_t fragment = 0;
    while (!stack.empty()) {
      const Reading::Atom& current = atoms[stack.back()];
      stack.pop_back();
      ++fragment;
      for (uint32_t k = current.firstBond; k < current.endBond; ++k) {
        const Reading::AtomBond& bond = reading.AtomBonds()[k];
        const uint32_t next = bond.neighbourIndex;
        if (next >= free.size() || free[next] == None || !bondTest(bond)) continue;
        stack.push_back(free[next]);
        free[next] = None;
      }
    }
    largest = std::max(largest, fragment);
  }
  return largest;
}

bool IsCarbon(const Reading::Atom& atom) { return atom.element == QZAtomicNum::Carbon; }
bool IsRingCarbon(const Reading::Atom& atom) { return IsCarbon(atom) && atom.inRing; }
bool IsAnyAtom(const Reading::Atom&) { return true; }
bool IsAnyBond(const Reading::AtomBond&) { return true; }
bool IsRingBond(const Reading::AtomBond& bond) { return bond.inRing; }
bool IsSingle(const Reading::AtomBond& bond) { return bond.order == 1; }

bool FixesCarbon(const Reading::Atom& atom) {
  const auto* queryAtom = dynamic_cast<const QZQAtomBase*>(atom.atom);
  return queryAtom && QZScreenExprFixesElement(queryAtom->GetExpr(), QZAtomicNum::Carbon);
}
bool FixesRingCarbon(const Reading::Atom& atom) { return FixesCarbon(atom) && atom.inRing; }

// A query bond that can only be single: the order fixed to 1, or a bond written without a symbol
// between two atoms both fixed as not aromatic.
bool FixesSingle(const QZBondBase& bond) {
  const auto* queryBond = dynamic_cast<const QZQBondBase*>(&bond);
  if (!queryBond) return false;
  int order = 0;
  return (QZExprDeterminesBondOrder(queryBond->GetExpr(), order).IsTrue() && order == 1) ||
         (FixesNotAromatic(bond.GetBgn()) && FixesNotAromatic(bond.GetEnd()) &&
          QZExprIsDefaultEdge(queryBond->GetExpr()));
}
bool FixesSingleBond(const Reading::AtomBond& bond) { return FixesSingle(*bond.bond); }

// A query without a bond that can only be single has no saturated fragment at all.
bool HasFixedSingleBond(const QZQMolBase& query) {
  for (QZIterHandle<QZBondBase> bond(query.GetBonds()); bond; ++bond) {
    if (FixesSingle(**bond)) return true;
  }
  return false;
}

}  // namespace

uint32_t QZScreenSide::LargestCarbonFragment() const {
  return query_ ? LargestFragment(graph_, FixesCarbon, IsAnyBond)
                : LargestFragment(graph_, IsCarbon, IsAnyBond);
}

uint32_t QZScreenSide::LargestRingCarbonFragment() const {
  return query_ ? LargestFragment(graph_, FixesRingCarbon, IsRingBond)
                : LargestFragment(graph_, IsRingCarbon, IsRingBond);
}

uint32_t QZScreenSide::LargestSaturatedCarbonFragment() const {
  if (!query_) return LargestFragment(graph_, IsCarbon, IsSingle);
  return HasFixedSingleBond(*query_) ? LargestFragment(graph_, FixesCarbon, FixesSingleBond) : 0;
}

uint32_t QZScreenSide::LargestSaturatedFragment() const {
  if (!query_) return LargestFragment(graph_, IsAnyAtom, IsSingle);
  return HasFixedSingleBond(*query_) ? LargestFragment(graph_, IsAnyAtom, FixesSingleBond) : 0;
}

namespace {

uint32_t MeasureLargestRingSystem(const QZMolBase& mol) {
  std::vector<uint32_t> labels(mol.GetMaxAtomIdx(), 0);
  const uint32_t systems = labels.empty() ? 0 : QZDetermineRingSystems(mol, labels.data());
  if (systems == 0) return 0;
  std::vector<uint32_t> sizes(systems + 1, 0);
  for (uint32_t label : labels) {
    if (label > 0 && label <= systems) ++sizes[label];
  }
  return *std::max_element(sizes.begin() + 1, sizes.end());
}

}  // namespace

// The ring search of every size asks it first, so an open memo keeps it.
uint32_t QZScreenLargestRingSystemSize(const QZMolBase& mol) {
  uint32_t* known = QZScreenMoleculeMemo::FindLargestRingSystem(mol);
  if (!known) return MeasureLargestRingSystem(mol);
  if (*known == QZScreenMoleculeMemo::UnknownSize) *known = MeasureLargestRingSystem(mol);
  return *known;
}

QZScreenNearAtomWalk::QZScreenNearAtomWalk(const QZMolBase& mol)
    : graph_(QZScreenMoleculeMemo::FindPathGraph(mol)), reached_(mol.GetMaxAtomIdx()) {
  if (!graph_) graph_ = &local_.emplace(QZScreenPathGraph::OfMolecule(mol));
}

uint32_t QZScreenNearAtomWalk::Count(const QZAtomBase& centre, uint32_t n,
                                     const QZScreenAtomPredicate& pred) {
  const std::vector<QZScreenPathGraph::Atom>& atoms = graph_->Atoms();
  const uint32_t start = centre.GetIdx();
  if (start >= atoms.size() || atoms[start].atom != &centre) return 0;
  reached_.NewWalk();
  reached_.Mark(start);
  uint32_t count = 0;
  frontier_.assign(1, start);
  for (uint32_t step = 0; step < n && !frontier_.empty(); ++step) {
    next_.clear();
    for (const uint32_t atom : frontier_) {
      for (uint32_t i = atoms[atom].firstNeighbour; i < atoms[atom].endNeighbour; ++i) {
        const uint32_t neighbour = graph_->Neighbours()[i].atom;
        if (!reached_.Mark(neighbour)) continue;
        next_.push_back(neighbour);
        const QZAtomBase* far = atoms[neighbour].atom;
        if (far && pred(*far)) ++count;
      }
    }
    frontier_.swap(next_);
  }
  return count;
}

namespace {

// The atoms that pass pred within n bonds of each atom the iterator gives, in its order.
template <class Atom>
std::vector<uint32_t> NearEachAtom(const QZMolBase& mol, QZSystem::QZIterBase<Atom>* atoms,
                                   uint32_t n, const QZScreenAtomPredicate& pred) {
  QZScreenNearAtomWalk walk(mol);
  std::vector<uint32_t> counts;
  for (QZIterHandle<Atom> atom(atoms); atom; ++atom) counts.push_back(walk.Count(**atom, n, pred));
  return counts;
}

}  // namespace

std::vector<uint32_t> QZScreenSide::NonCarbonNearEachAtom(uint32_t n) const {
  if (query_) return NearEachAtom(*query_, query_->GetQAtoms(), n, QueryNonCarbon());
  return NearEachAtom(graph_, graph_.GetAtoms(), n, NonCarbon());
}

uint32_t QZScreenCountAtLeast(const std::vector<uint32_t>& counts, uint32_t k) {
  uint32_t reaching = 0;
  for (const uint32_t count : counts) reaching += count >= k;
  return reaching;
}

uint32_t QZScreenSide::ElementNearRingAtoms(uint32_t e, uint32_t k, uint32_t n) const {
  uint32_t count = 0;
  QZScreenNearAtomWalk walk(graph_);
  if (query_) {
    for (QZIterHandle<QZQAtomBase> atom(query_->GetQAtoms()); atom; ++atom) {
      if (!QZScreenExprFixesElement(atom->GetExpr(), e)) continue;
      if (walk.Count(**atom, n, QZAtomIsInRing()) >= k) ++count;
    }
    return count;
  }
  for (QZIterHandle<QZAtomBase> atom(graph_.GetAtoms(QZHasAtomicNum(e))); atom; ++atom) {
    if (walk.Count(**atom, n, QZAtomIsInRing()) >= k) ++count;
  }
  return count;
}

uint32_t QZScreenNearAtomHistogram(const QZMolBase& mol, QZScreenHistogram& histogram, uint32_t n,
                                   const QZScreenAtomPredicate& pred) {
  histogram.clear();
  QZScreenNearAtomWalk walk(mol);
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    ++histogram[walk.Count(**atom, n, pred)];
  }
  return static_cast<uint32_t>(histogram.size());
}

}  // namespace QZChem
