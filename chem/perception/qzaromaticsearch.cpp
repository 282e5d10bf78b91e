// The aromatic ring search. Depth-first walks use explicit stacks, since ring systems of proteins
// and sheets are large. Path searches are cut where no walk back to the start fits the remaining
// atoms with a 4n+2 sum: that drops only paths that could never qualify, so the first ring found
// is the same as without the cut, and sheets of atoms whose sums never reach 4n+2 (a lattice of
// carbocations gives 0 electrons everywhere) end at once instead of walking every path.
#include "chem/perception/qzaromaticsearch.h"

#include <algorithm>  // for std::fill

#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/perception/qzaromaticclasses.h"  // for QZChem::QZAromaticExcluded
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

constexpr uint32_t NoBond = 0xFFFFFFFFu;
// Every closure atom's rings are searched exhaustively up to this many atoms, whatever the limit.
constexpr uint32_t SmallRingAtoms = 6;
constexpr uint32_t MediumRingAtoms = 10;

}  // namespace

QZAromaticRingSearch::QZAromaticRingSearch(const QZMolBase& mol)
    : edgeStart_(mol.GetMaxAtomIdx() + 1, 0),
      electrons_(mol.GetMaxAtomIdx(), QZAromaticExcluded),
      atomMarks_(mol.GetMaxAtomIdx(), 0),
      bondMarks_(mol.GetMaxBondIdx(), 0),
      states_(mol.GetMaxAtomIdx(), Unseen),
      onPath_(mol.GetMaxAtomIdx(), 0),
      waysBack_(mol.GetMaxAtomIdx(), WaysBack{}),
      pending_(mol.GetMaxAtomIdx(), 0) {
  const uint32_t maxAtomIdx = mol.GetMaxAtomIdx();
  const uint32_t maxBondIdx = mol.GetMaxBondIdx();
  auto valid = [&](const QZBondBase& bond, const QZAtomBase* a, const QZAtomBase* b) {
    return a && b && a->GetIdx() < maxAtomIdx && b->GetIdx() < maxAtomIdx &&
           bond.GetIdx() < maxBondIdx;
  };
  // Each atom's ring edges in its own bond order, laid out atom after atom by index.
  std::vector<std::vector<RingEdge>> perAtom(maxAtomIdx);
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t index = atom->GetIdx();
    if (index >= maxAtomIdx) continue;
    atomOrder_.push_back(index);
    if (!atom->IsInRing()) continue;
    ringAtomOrder_.push_back(index);
    for (QZSystem::QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      const QZAtomBase* far = bond->GetNbr(*atom);
      if (bond->IsInRing() && valid(**bond, *atom, far)) {
        perAtom[index].push_back({far->GetIdx(), bond->GetIdx()});
      }
    }
  }
  for (uint32_t index = 0; index < maxAtomIdx; ++index) {
    edgeStart_[index + 1] = edgeStart_[index] + static_cast<uint32_t>(perAtom[index].size());
    edges_.insert(edges_.end(), perAtom[index].begin(), perAtom[index].end());
  }
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const QZAtomBase* begin = bond->GetBgn();
    const QZAtomBase* end = bond->GetEnd();
    if (!valid(**bond, begin, end)) continue;
    const RingBond ends{begin->GetIdx(), end->GetIdx(), bond->GetIdx()};
    if (bond->IsInRing()) ringBonds_.push_back(ends);
    if (bond->GetOrder() == 2) doubleBonds_.push_back(ends);
  }
}

bool QZAromaticRingSearch::Excluded(uint32_t atom) const {
  return electrons_[atom] == QZAromaticExcluded;
}

void QZAromaticRingSearch::Prune() {
  for (uint32_t atom : atomOrder_) {
    uint32_t current = atom;
    while (!Excluded(current)) {
      uint32_t candidates = 0;
      uint32_t next = current;
      for (const RingEdge* edge = EdgesBegin(current); edge != EdgesEnd(current); ++edge) {
        if (Excluded(edge->neighbour)) continue;
        next = edge->neighbour;
        if (++candidates == 2) break;
      }
      if (candidates >= 2) break;
      electrons_[current] = QZAromaticExcluded;
      if (candidates == 0) break;
      current = next;
    }
  }
}

void QZAromaticRingSearch::Search(uint32_t maxRingSize) {
  std::fill(atomMarks_.begin(), atomMarks_.end(), 0);
  std::fill(bondMarks_.begin(), bondMarks_.end(), 0);
  std::fill(states_.begin(), states_.end(), Unseen);
  // Electron values may have changed since the last search.
  measuredDepth_ = 0;
  MarkClosures();
  SearchSmallRings();
  if (maxRingSize > MediumRingAtoms && !SearchFromSeeds(MediumRingAtoms)) return;
  if (maxRingSize > SmallRingAtoms) SearchFromSeeds(maxRingSize);
}

void QZAromaticRingSearch::MarkClosures() {
  for (uint32_t atom : ringAtomOrder_) {
    if (states_[atom] == Unseen) MarkClosuresFrom(atom);
  }
}

// A cycle closes at an atom met again; one end of each such bond becomes a closure atom, from
// which the small rings are searched. Both ends must be able to take part.
void QZAromaticRingSearch::MarkClosuresFrom(uint32_t root) {
  path_.clear();
  states_[root] = Seen;
  path_.push_back({root, NoBond, EdgesBegin(root)});
  while (!path_.empty()) {
    PathStep& top = path_.back();
    if (top.next == EdgesEnd(top.atom)) {
      path_.pop_back();
      continue;
    }
    const RingEdge& edge = *top.next++;
    if (edge.bond == top.enteredBy) continue;
    const uint32_t current = top.atom;
    const uint32_t neighbour = edge.neighbour;
    if (states_[neighbour] == Seen) {
      if (!Excluded(neighbour) && !Excluded(current) && states_[current] != Closure) {
        states_[neighbour] = Closure;
      }
    } else if (states_[neighbour] == Unseen) {
      states_[neighbour] = Seen;
      path_.push_back({neighbour, edge.bond, EdgesBegin(neighbour)});
    }
  }
}

// Every ring through a closure atom returns along one of its other ring bonds, so starting along
// all but the first finds each ring.
void QZAromaticRingSearch::SearchSmallRings() {
  for (uint32_t atom : ringAtomOrder_) {
    if (states_[atom] != Closure || EdgesBegin(atom) == EdgesEnd(atom)) continue;
    for (const RingEdge* edge = EdgesBegin(atom) + 1; edge != EdgesEnd(atom); ++edge) {
      SearchPaths(atom, *edge, SmallRingAtoms, Paths::All);
    }
  }
}

bool QZAromaticRingSearch::SearchFromSeeds(uint32_t maxAtoms) {
  for (;;) {
    if (!MakeSeeds()) return false;
    bool found = false;
    for (uint32_t atom : ringAtomOrder_) {
      if (states_[atom] != Seed) continue;
      for (const RingEdge* edge = EdgesBegin(atom); edge != EdgesEnd(atom); ++edge) {
        if (!bondMarks_[edge->bond] && SearchPaths(atom, *edge, maxAtoms, Paths::First)) {
          found = true;
        }
      }
      states_[atom] = Closure;
    }
    if (!found) return true;
  }
}

// One end of every unmarked ring bond between candidates becomes a seed, preferring an end that is
// already aromatic, then a closure atom.
bool QZAromaticRingSearch::MakeSeeds() {
  bool made = false;
  for (const RingBond& bond : ringBonds_) {
    if (bondMarks_[bond.bond] || Excluded(bond.begin) || Excluded(bond.end) ||
        states_[bond.begin] == Seed || states_[bond.end] == Seed) {
      continue;
    }
    uint32_t seed = NoBond;
    if (atomMarks_[bond.begin]) {
      seed = bond.begin;
    } else if (atomMarks_[bond.end]) {
      seed = bond.end;
    } else if (states_[bond.begin] == Closure) {
      seed = bond.begin;
    } else if (states_[bond.end] == Closure) {
      seed = bond.end;
    }
    if (seed == NoBond) continue;
    states_[seed] = Seed;
    made = true;
  }
  return made;
}

void QZAromaticRingSearch::GrowWaysBack(uint32_t atom, uint32_t budget, uint8_t mask) {
  WaysBack& ways = waysBack_[atom];
  if (ways.count == 0) measured_.push_back(atom);
  ways.budgets[ways.count] = budget;
  ways.masks[ways.count] = mask;
  ++ways.count;
}

// Breadth first from start, one budget a step: with one more bond, an atom's walks back are its
// walks so far and those through a neighbour, whose sums gain that neighbour's electrons. Only
// atoms whose mask grew at the last budget can add anything new, and each grows at most four
// times, so a measurement costs time linear in the bonds within reach and memory linear in atoms.
void QZAromaticRingSearch::MeasureWaysBack(uint32_t start, uint32_t maxDepth) {
  if (measuredDepth_ == maxDepth && measuredStart_ == start) return;
  for (uint32_t atom : measured_) waysBack_[atom].count = 0;
  measured_.clear();
  frontier_.clear();
  if (maxDepth >= 1) {
    // One bond: the start's neighbours close with nothing between them and the start.
    for (const RingEdge* edge = EdgesBegin(start); edge != EdgesEnd(start); ++edge) {
      const uint32_t far = edge->neighbour;
      if (far == start || Excluded(far) || waysBack_[far].count != 0) continue;
      GrowWaysBack(far, 1, 1);
      frontier_.push_back(far);
    }
  }
  for (uint32_t budget = 2; budget <= maxDepth && !frontier_.empty(); ++budget) {
    reached_.clear();
    for (uint32_t atom : frontier_) {
      const WaysBack& ways = waysBack_[atom];
      const uint8_t before = ways.masks[ways.count - 1];
      const uint32_t shift = electrons_[atom];
      const auto rotated =
          static_cast<uint8_t>(((before << shift) | (before >> (4 - shift))) & 0xF);
      for (const RingEdge* edge = EdgesBegin(atom); edge != EdgesEnd(atom); ++edge) {
        const uint32_t far = edge->neighbour;
        if (far == start || Excluded(far)) continue;
        if (pending_[far] == 0) reached_.push_back(far);
        pending_[far] |= rotated;
      }
    }
    frontier_.clear();
    for (uint32_t atom : reached_) {
      const WaysBack& ways = waysBack_[atom];
      const uint8_t before = ways.count ? ways.masks[ways.count - 1] : 0;
      const auto grown = static_cast<uint8_t>(before | pending_[atom]);
      pending_[atom] = 0;
      if (grown == before) continue;
      GrowWaysBack(atom, budget, grown);
      frontier_.push_back(atom);
    }
  }
  measuredStart_ = start;
  measuredDepth_ = maxDepth;
}

bool QZAromaticRingSearch::CanClose(uint32_t far, uint32_t electrons, uint32_t budget) const {
  const WaysBack& ways = waysBack_[far];
  if (ways.count == 0 || budget < ways.budgets[0] || budget > measuredDepth_) return false;
  uint32_t step = ways.count - 1U;
  while (ways.budgets[step] > budget) --step;
  const uint32_t needed = (6 - electrons % 4) % 4;
  return (ways.masks[step] >> needed) & 1;
}

bool QZAromaticRingSearch::SearchPaths(uint32_t start, const RingEdge& first, uint32_t maxAtoms,
                                       Paths paths) {
  if (Excluded(start) || Excluded(first.neighbour) || first.neighbour == start || maxAtoms < 3) {
    return false;
  }
  MeasureWaysBack(start, maxAtoms);
  if (!CanClose(first.neighbour, electrons_[start] + electrons_[first.neighbour], maxAtoms - 1)) {
    return false;
  }
  path_.clear();
  path_.reserve(maxAtoms);
  path_.push_back({start, NoBond, EdgesEnd(start)});
  path_.push_back({first.neighbour, first.bond, EdgesBegin(first.neighbour)});
  onPath_[start] = onPath_[first.neighbour] = 1;
  uint32_t electrons = electrons_[start] + electrons_[first.neighbour];
  bool found = false;
  while (path_.size() > 1) {
    PathStep& top = path_.back();
    if (top.next == EdgesEnd(top.atom)) {
      onPath_[top.atom] = 0;
      electrons -= electrons_[top.atom];
      path_.pop_back();
      continue;
    }
    const RingEdge& edge = *top.next++;
    if (edge.bond == top.enteredBy) continue;
    const uint32_t far = edge.neighbour;
    if (far == start) {
      if (electrons % 4 == 2) {
        MarkPath(edge.bond);
        found = true;
        if (paths == Paths::First) break;
      }
      continue;
    }
    // Entering far makes size + 1 atoms, which leaves maxAtoms - size bonds for the way back.
    const uint32_t size = static_cast<uint32_t>(path_.size());
    if (onPath_[far] || Excluded(far) || size >= maxAtoms ||
        !CanClose(far, electrons + electrons_[far], maxAtoms - size)) {
      continue;
    }
    onPath_[far] = 1;
    electrons += electrons_[far];
    path_.push_back({far, edge.bond, EdgesBegin(far)});
  }
  for (const PathStep& step : path_) onPath_[step.atom] = 0;
  onPath_[start] = 0;
  path_.clear();
  return found;
}

void QZAromaticRingSearch::MarkPath(uint32_t closingBond) {
  for (const PathStep& step : path_) {
    atomMarks_[step.atom] = 1;
    if (step.enteredBy != NoBond) bondMarks_[step.enteredBy] = 1;
  }
  bondMarks_[closingBond] = 1;
}

bool QZAromaticRingSearch::ExcludeAtomsWithOuterDoubleBonds() {
  std::vector<uint8_t> outerDoubleBond(electrons_.size(), 0);
  for (const RingBond& bond : doubleBonds_) {
    if (!bondMarks_[bond.bond]) outerDoubleBond[bond.begin] = outerDoubleBond[bond.end] = 1;
  }
  bool changed = false;
  for (uint32_t atom : atomOrder_) {
    if (!atomMarks_[atom]) {
      electrons_[atom] = QZAromaticExcluded;
    } else if (outerDoubleBond[atom]) {
      electrons_[atom] = QZAromaticExcluded;
      changed = true;
    }
  }
  return changed;
}

}  // namespace QZChem
