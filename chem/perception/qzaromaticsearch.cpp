// The aromatic ring search. Depth-first walks use explicit stacks, since ring systems of proteins
// and sheets are large; path searches are cut where the way back to the start is too long for the
// remaining atoms, which drops only paths that could never close in time, so the first ring found
// is the same as without the cut.
#include "chem/perception/qzaromaticsearch.h"

#include <algorithm>  // for std::fill

#include "chem/model/qzatombase.h"          // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"          // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase
#include "chem/perception/qzaromaticclasses.h"  // for QZChem::QZAromaticExcluded
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

constexpr uint32_t NoBond = 0xFFFFFFFFu;
// Larger than any path, small enough that adding a path length cannot overflow.
constexpr uint32_t Unreachable = 0x7FFFFFFFu;
// Every closure atom's rings are searched exhaustively up to this many atoms, whatever the limit.
constexpr uint32_t SmallRingAtoms = 6;
constexpr uint32_t MediumRingAtoms = 10;

}  // namespace

QZAromaticRingSearch::QZAromaticRingSearch(const QZMolBase& mol)
    : mol_(mol),
      edgeStart_(mol.GetMaxAtomIdx() + 1, 0),
      electrons_(mol.GetMaxAtomIdx(), QZAromaticExcluded),
      atomMarks_(mol.GetMaxAtomIdx(), 0),
      bondMarks_(mol.GetMaxBondIdx(), 0),
      states_(mol.GetMaxAtomIdx(), Unseen),
      onPath_(mol.GetMaxAtomIdx(), 0),
      distances_(mol.GetMaxAtomIdx(), Unreachable) {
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

void QZAromaticRingSearch::MeasureDistancesFrom(uint32_t start, uint32_t maxDepth) {
  for (uint32_t atom : touched_) distances_[atom] = Unreachable;
  touched_.assign(1, start);
  distances_[start] = 0;
  for (size_t head = 0; head < touched_.size(); ++head) {
    const uint32_t atom = touched_[head];
    if (distances_[atom] >= maxDepth) continue;
    for (const RingEdge* edge = EdgesBegin(atom); edge != EdgesEnd(atom); ++edge) {
      const uint32_t far = edge->neighbour;
      if (distances_[far] != Unreachable || Excluded(far)) continue;
      distances_[far] = distances_[atom] + 1;
      touched_.push_back(far);
    }
  }
}

bool QZAromaticRingSearch::SearchPaths(uint32_t start, const RingEdge& first, uint32_t maxAtoms,
                                       Paths paths) {
  if (Excluded(start) || Excluded(first.neighbour) || first.neighbour == start || maxAtoms < 3) {
    return false;
  }
  MeasureDistancesFrom(start, maxAtoms);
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
    // Entering far makes size + 1 atoms; the way back needs at least distance - 1 more.
    const uint32_t size = static_cast<uint32_t>(path_.size());
    if (onPath_[far] || Excluded(far) || size + distances_[far] > maxAtoms) continue;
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
