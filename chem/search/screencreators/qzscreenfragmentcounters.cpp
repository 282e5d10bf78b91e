// Fragments are flooded with an explicit stack and a flag per atom index, so neither a long chain
// nor a large fragment costs recursion depth or a search through the fragment found so far.
#include "chem/search/screencreators/qzscreenfragmentcounters.h"

#include <algorithm>  // for std::max, std::min
#include <optional>   // for std::optional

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

QZBitVector MaskOf(uint32_t size, bool set) {
  QZBitVector mask;
  mask.Resize(size);
  for (uint32_t bit = 0; set && bit < size; ++bit) mask.SetBit(bit);
  return mask;
}

void ClearBondsOutsideRings(const QZQMolBase& query, QZBitVector& bondMask) {
  for (QZIterHandle<QZBondBase> bond(query.GetBonds()); bond; ++bond) {
    if (!bond->IsInRing()) bondMask.ClearBit(bond->GetIdx());
  }
}

bool FixesNotAromatic(const QZAtomBase* atom) {
  const auto* queryAtom = dynamic_cast<const QZQAtomBase*>(atom);
  return queryAtom && QZScreenExprFixesAromaticity(queryAtom->GetExpr(), false);
}

}  // namespace

namespace {

using GraphAtom = QZScreenPathGraph::Atom;
using GraphBond = QZScreenPathGraph::Neighbour;

// The largest fragment of the atoms and bonds that pass the tests, over the molecule's flat graph:
// the open memo's, or one read now. It does not hang on the order in which the atoms are taken.
template <class AtomTest, class BondTest>
uint32_t LargestGraphFragment(const QZMolBase& mol, const AtomTest& atomTest,
                              const BondTest& bondTest) {
  std::optional<QZScreenPathGraph> local;
  const QZScreenPathGraph* graph = QZScreenMoleculeMemo::FindPathGraph(mol);
  if (!graph) graph = &local.emplace(QZScreenPathGraph::OfMolecule(mol));
  const std::vector<GraphAtom>& atoms = graph->Atoms();
  const std::vector<GraphBond>& bonds = graph->Neighbours();
  // An atom index past GetMaxAtomIdx takes no part.
  const auto size = static_cast<uint32_t>(std::min<size_t>(mol.GetMaxAtomIdx(), atoms.size()));
  auto takes = [&](uint32_t index) { return atoms[index].atom && atomTest(atoms[index]); };
  std::vector<uint8_t> visited(size, 0);
  std::vector<uint32_t> stack;
  uint32_t largest = 0;
  for (uint32_t start = 0; start < size; ++start) {
    if (visited[start] != 0 || !takes(start)) continue;
    visited[start] = 1;
    stack.assign(1, start);
    uint32_t fragment = 0;
    while (!stack.empty()) {
      const uint32_t current = stack.back();
      stack.pop_back();
      ++fragment;
      for (uint32_t i = atoms[current].firstNeighbour; i < atoms[current].endNeighbour; ++i) {
        const uint32_t next = bonds[i].atom;
        if (next >= size || visited[next] != 0 || !takes(next) || !bondTest(bonds[i])) continue;
        visited[next] = 1;
        stack.push_back(next);
      }
    }
    largest = std::max(largest, fragment);
  }
  return largest;
}

bool IsCarbonAtom(const GraphAtom& atom) { return atom.atom->IsCarbon(); }
bool IsRingCarbonAtom(const GraphAtom& atom) { return atom.atom->IsCarbon() && atom.inRing; }
bool IsAnyAtom(const GraphAtom&) { return true; }
bool IsAnyBond(const GraphBond&) { return true; }
bool IsRingBond(const GraphBond& bond) { return bond.ringBond; }
// The molecule side's order mask has bit o for a bond of order o.
bool IsSingleBond(const GraphBond& bond) { return (bond.orders & 2u) != 0; }

// The largest fragment of query atoms whose mask bit is set joined by query bonds whose mask bit is
// set (masks indexed by atom and bond index).
uint32_t LargestQueryFragment(const QZQMolBase& query, const QZBitVector& atomMask,
                                      const QZBitVector& bondMask) {
  std::vector<uint32_t> labels(query.GetMaxAtomIdx(), 0);
  auto free = [&labels, &atomMask](const QZAtomBase& atom) {
    const uint32_t index = atom.GetIdx();
    return index < labels.size() && labels[index] == 0 && atomMask.IsBitSet(index);
  };
  uint32_t largest = 0;
  uint32_t label = 0;
  for (QZIterHandle<QZAtomBase> atom(query.GetAtoms()); atom; ++atom) {
    if (!free(**atom)) continue;
    ++label;
    uint32_t size = 0;
    labels[atom->GetIdx()] = label;
    std::vector<const QZAtomBase*> stack{*atom};
    while (!stack.empty()) {
      const QZAtomBase* current = stack.back();
      stack.pop_back();
      ++size;
      for (QZIterHandle<QZBondBase> bond(current->GetBonds()); bond; ++bond) {
        const QZAtomBase* next = bond->GetNbr(current);
        if (!next || !bondMask.IsBitSet(bond->GetIdx()) || !free(*next)) continue;
        labels[next->GetIdx()] = label;
        stack.push_back(next);
      }
    }
    largest = std::max(largest, size);
  }
  return largest;
}

// The query atoms that fix carbon; returns the number of bits set.
uint32_t QueryCarbonMask(const QZQMolBase& query, QZBitVector& atomMask) {
  atomMask = MaskOf(query.GetMaxAtomIdx(), false);
  uint32_t count = 0;
  for (QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    if (QZScreenExprFixesElement(atom->GetExpr(), 6) && atomMask.SetBit(atom->GetIdx())) ++count;
  }
  return count;
}

// The query bonds that can only be single: the order fixed to 1, or a bond written without a
// symbol between two atoms both fixed as not aromatic. Returns the number of bits set.
uint32_t QuerySingleBondMask(const QZQMolBase& query, QZBitVector& bondMask) {
  bondMask = MaskOf(query.GetMaxBondIdx(), false);
  uint32_t count = 0;
  for (QZIterHandle<QZQBondBase> bond(query.GetQBonds()); bond; ++bond) {
    int order = 0;
    const bool single =
        (QZExprDeterminesBondOrder(bond->GetExpr(), order).IsTrue() && order == 1) ||
        (FixesNotAromatic(bond->GetBgn()) && FixesNotAromatic(bond->GetEnd()) &&
         QZExprIsDefaultEdge(bond->GetExpr()));
    if (single && bondMask.SetBit(bond->GetIdx())) ++count;
  }
  return count;
}

}  // namespace

uint32_t QZScreenSide::LargestCarbonFragment() const {
  if (query_) {
    QZBitVector atomMask;
    if (QueryCarbonMask(*query_, atomMask) == 0) return 0;
    return LargestQueryFragment(*query_, atomMask, MaskOf(query_->GetMaxBondIdx(), true));
  }
  return LargestGraphFragment(graph_, IsCarbonAtom, IsAnyBond);
}

uint32_t QZScreenSide::LargestRingCarbonFragment() const {
  if (query_) {
    QZBitVector atomMask;
    if (QueryCarbonMask(*query_, atomMask) == 0) return 0;
    for (QZIterHandle<QZAtomBase> atom(query_->GetAtoms()); atom; ++atom) {
      if (!atom->IsInRing()) atomMask.ClearBit(atom->GetIdx());
    }
    QZBitVector bondMask = MaskOf(query_->GetMaxBondIdx(), true);
    ClearBondsOutsideRings(*query_, bondMask);
    return LargestQueryFragment(*query_, atomMask, bondMask);
  }
  return LargestGraphFragment(graph_, IsRingCarbonAtom, IsRingBond);
}

uint32_t QZScreenSide::LargestSaturatedCarbonFragment() const {
  if (query_) {
    QZBitVector atomMask;
    QZBitVector bondMask;
    if (QueryCarbonMask(*query_, atomMask) == 0) return 0;
    if (QuerySingleBondMask(*query_, bondMask) == 0) return 0;
    return LargestQueryFragment(*query_, atomMask, bondMask);
  }
  return LargestGraphFragment(graph_, IsCarbonAtom, IsSingleBond);
}

uint32_t QZScreenSide::LargestSaturatedFragment() const {
  if (query_) {
    QZBitVector bondMask;
    if (QuerySingleBondMask(*query_, bondMask) == 0) return 0;
    return LargestQueryFragment(*query_, MaskOf(query_->GetMaxAtomIdx(), true), bondMask);
  }
  return LargestGraphFragment(graph_, IsAnyAtom, IsSingleBond);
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

uint32_t QZScreenCountAtomsNearNonCarbon(const QZScreenSide& side, uint32_t k, uint32_t n) {
  return QZScreenCountAtLeast(side.NonCarbonNearEachAtom(n), k);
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
