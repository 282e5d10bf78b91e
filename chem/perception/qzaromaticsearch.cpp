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
#include "chem/perception/qzatomfunctors.h"     // for QZChem::QZHasRingOrAromaticFlag
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

constexpr uint32_t NoBond = 0xFFFFFFFFu;
constexpr uint32_t NoIndex = 0xFFFFFFFFu;
constexpr uint32_t NotInReach = 0xFFFFFFFFu;
constexpr uint32_t NoWayBack = 0xFFFFFFFFu;
// Electron sums count mod 4: a ring is aromatic when its sum is 2 mod 4.
constexpr uint32_t Residues = 4;
// Every closure atom's rings are searched exhaustively up to this many atoms, whatever the limit.
constexpr uint32_t SmallRingAtoms = 6;
constexpr uint32_t MediumRingAtoms = 10;

}  // namespace

void QZAromaticRingSearch::Reset(const QZMolBase& mol) {
  const uint32_t maxAtomIdx = mol.GetMaxAtomIdx();
  const uint32_t maxBondIdx = mol.GetMaxBondIdx();
  edgeRanges_.assign(maxAtomIdx, EdgeRange{0, 0});
  electrons_.assign(maxAtomIdx, QZAromaticExcluded);
  atomMarks_.assign(maxAtomIdx, 0);
  bondMarks_.assign(maxBondIdx, 0);
  states_.assign(maxAtomIdx, Unseen);
  onPath_.assign(maxAtomIdx, 0);
  reachPosition_.assign(maxAtomIdx, NotInReach);
  inReach_.clear();
  measuredStart_ = 0;
  measuredDepth_ = 0;
  path_.clear();
  ringAtoms_.clear();
  aromaticOutsideRings_.clear();
  ringAtomOrder_.clear();
  ringBonds_.clear();
  edges_.clear();
  doubleBonds_.clear();
  // A missing atom takes an index past every list, so that one test rejects both.
  auto indexOf = [](const QZAtomBase* atom) { return atom ? atom->GetIdx() : NoIndex; };
  // Each ring atom's ring edges in its own bond order, one atom's after another's. The filtered
  // walk passes over the atoms with neither flag inside the iterator, without a call per atom
  // here: most atoms of a protein with a few ligands.
  for (QZSystem::QZIterHandle<QZAtomBase> iter(mol.GetAtoms(QZHasRingOrAromaticFlag())); iter;
       ++iter) {
    QZAtomBase* atom = *iter;
    const uint32_t index = atom->GetIdx();
    if (!atom->IsInRing() || index >= maxAtomIdx) {
      if (atom->IsAromatic()) aromaticOutsideRings_.push_back(atom);
      continue;
    }
    ringAtoms_.push_back(atom);
    ringAtomOrder_.push_back(index);
    edgeRanges_[index].begin = static_cast<uint32_t>(edges_.size());
    for (QZSystem::QZIterHandle<QZBondBase> bonds(atom->GetBonds()); bonds; ++bonds) {
      const QZBondBase* bond = *bonds;
      if (!bond->IsInRing()) continue;
      const RingEdge edge{indexOf(bond->GetNbr(atom)), bond->GetIdx()};
      if (edge.neighbour < maxAtomIdx && edge.bond < maxBondIdx) edges_.push_back(edge);
    }
    edgeRanges_[index].end = static_cast<uint32_t>(edges_.size());
  }
  for (QZSystem::QZIterHandle<QZBondBase> iter(mol.GetBonds()); iter; ++iter) {
    const QZBondBase* bond = *iter;
    const RingBond ends{indexOf(bond->GetBgn()), indexOf(bond->GetEnd()), bond->GetIdx()};
    if (ends.begin >= maxAtomIdx || ends.end >= maxAtomIdx || ends.bond >= maxBondIdx) continue;
    if (bond->IsInRing()) ringBonds_.push_back(ends);
    if (bond->GetOrder() == 2) doubleBonds_.push_back(ends);
  }
}

bool QZAromaticRingSearch::Excluded(uint32_t atom) const {
  return electrons_[atom] == QZAromaticExcluded;
}

// An atom without the ring flag is excluded from the start, so walking the ring atoms alone
// leaves the same atoms as walking them all.
void QZAromaticRingSearch::Prune() {
  for (uint32_t atom : ringAtomOrder_) {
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

void QZAromaticRingSearch::MeasureWaysBack(uint32_t start, uint32_t maxDepth) {
  if (measuredDepth_ == maxDepth && measuredStart_ == start) return;
  for (uint32_t atom : inReach_) reachPosition_[atom] = NotInReach;
  // Breadth first from start: the atoms a walk of at most maxDepth bonds back can pass.
  std::vector<uint32_t>& depth = reachDepth_;
  depth.assign(1, 0);
  inReach_.assign(1, start);
  reachPosition_[start] = 0;
  for (size_t head = 0; head < inReach_.size(); ++head) {
    if (depth[head] >= maxDepth) continue;
    const uint32_t atom = inReach_[head];
    for (const RingEdge* edge = EdgesBegin(atom); edge != EdgesEnd(atom); ++edge) {
      const uint32_t far = edge->neighbour;
      if (reachPosition_[far] != NotInReach || Excluded(far)) continue;
      reachPosition_[far] = static_cast<uint32_t>(inReach_.size());
      inReach_.push_back(far);
      depth.push_back(depth[head] + 1);
    }
  }
  // Breadth first over the states (atom v, r): some walk from v back to start adds r mod 4 as
  // the sum of the atoms strictly between them. A state is first met by its shortest walk, and
  // that is all CanClose asks: whether a walk within the budget exists. Walks may repeat atoms, so
  // each state is met once and the cost stays linear in the atoms in reach.
  const size_t count = inReach_.size();
  shortestBack_.assign(Residues * count, NoWayBack);
  std::vector<uint32_t>& states = backStates_;
  states.clear();
  for (size_t v = 1; v < count; ++v) {
    for (const RingEdge* edge = EdgesBegin(inReach_[v]); edge != EdgesEnd(inReach_[v]); ++edge) {
      if (edge->neighbour != start || shortestBack_[Residues * v] != NoWayBack) continue;
      shortestBack_[Residues * v] = 1;
      states.push_back(static_cast<uint32_t>(Residues * v));
    }
  }
  for (size_t head = 0; head < states.size(); ++head) {
    const uint32_t state = states[head];
    const uint32_t bonds = shortestBack_[state];
    if (bonds >= maxDepth) continue;
    const uint32_t atom = inReach_[state / Residues];
    const uint32_t residue = (state % Residues + electrons_[atom]) % Residues;
    for (const RingEdge* edge = EdgesBegin(atom); edge != EdgesEnd(atom); ++edge) {
      const uint32_t position = reachPosition_[edge->neighbour];
      if (position == NotInReach || position == 0) continue;
      const uint32_t next = Residues * position + residue;
      if (shortestBack_[next] != NoWayBack) continue;
      shortestBack_[next] = bonds + 1;
      states.push_back(next);
    }
  }
  measuredStart_ = start;
  measuredDepth_ = maxDepth;
}

bool QZAromaticRingSearch::CanClose(uint32_t far, uint32_t electrons, uint32_t budget) const {
  const uint32_t position = reachPosition_[far];
  if (position == NotInReach || budget == 0 || budget > measuredDepth_) return false;
  const uint32_t needed = (6 - electrons % Residues) % Residues;
  return shortestBack_[Residues * position + needed] <= budget;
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
  // Only ring atoms can be marked; every other atom is excluded already.
  for (uint32_t atom : ringAtomOrder_) {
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
