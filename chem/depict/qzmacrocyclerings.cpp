/*
 * Reads from the molecular graph what the macrocycle layout needs to choose a shape. The caller
 * first asks for the smallest macrocycle size, then for a path of that many atoms in ring order,
 * and hands this path to the collecting functions. Their results refer to atoms by position on the
 * path, not by atom index, so they hold only for that same path, start and direction. Neighbours
 * on the path are found modulo its length, as the last atom is bonded to the first.
 */
#include "chem/depict/qzmacrocyclerings.h"

#include <algorithm>      // for std::find, std::min, std::sort
#include <unordered_map>  // for std::unordered_map
#include <unordered_set>  // for std::unordered_set

#include "chem/model/qzatombase.h"         // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"         // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"          // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"          // for QZChem::QZStereo
#include "chem/model/qzringofsize.h"       // for QZChem::QZAtomIsInRingSize, QZBondIsInRingSize
#include "chem/model/qzsmallestring.h"     // for QZChem::QZAtomGetSmallestRingSize
#include "chem/model/qzsmallringsearch.h"  // for QZChem::QZSmallRingSearch
#include "foundation/qziterhandle.h"       // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

// Whether bonds lie in rings of n atoms, each asked of the molecule once.
class RingBondsOfSize {
 public:
  explicit RingBondsOfSize(uint32_t n) : n_(n) {}

  // Answers are keyed by the bond's address, so an instance is good only while the molecule stays
  // unchanged; QZFindRingPath makes a new one for each search.
  bool Holds(const QZBondBase* bond) {
    const auto found = known_.find(bond);
    if (found != known_.end()) return found->second;
    const bool holds = QZBondIsInRingSize(bond, n_);
    known_.emplace(bond, holds);
    return holds;
  }

 private:
  uint32_t n_;
  std::unordered_map<const QZBondBase*, bool> known_;
};

// The neighbours of atom over bonds in rings of n atoms, in bond order, leaving out before, start
// and the atoms of the path.
QZAtomPath Candidates(QZAtomBase* atom, const QZAtomBase* before, const QZAtomBase* start,
                      const std::unordered_set<const QZAtomBase*>& onPath,
                      RingBondsOfSize& ringBonds) {
  QZAtomPath candidates;
  for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
    QZAtomBase* nbr = bond->GetNbr(atom);
    // The ring test comes last, so it is asked only for bonds whose neighbour could still extend
    // the path. The start atom is left out because ClosesRing checks the return to it.
    if (nbr == before || nbr == start || onPath.count(nbr) || !ringBonds.Holds(*bond)) continue;
    candidates.push_back(nbr);
  }
  return candidates;
}

bool ClosesRing(const QZAtomBase* last, const QZAtomBase* start, RingBondsOfSize& ringBonds) {
  for (QZIterHandle<QZBondBase> bond(last->GetBonds()); bond; ++bond) {
    if (bond->GetNbr(last) == start && ringBonds.Holds(*bond)) return true;
  }
  return false;
}

}  // namespace

// Implicit hydrogens count as branches: a ring CH2 with both hydrogens implicit gives 4, an ether
// oxygen 2.
uint32_t QZLayoutDegree(const QZAtomBase& atom) {
  return atom.GetExplicitDegree() + atom.GetImplicitHCount();
}

uint32_t QZSmallestMacrocycleSize(const QZMolBase& mol) {
  // No ring has more atoms than the molecule. With fewer atoms than the smallest macrocycle the
  // size loop below does not run and the result is 0.
  const uint32_t largest = std::min(mol.NumAtoms(), QZLargestMacrocycle);
  // A ring of k atoms passes each of its atoms through two bonds that lie on rings of at most k
  // atoms. A search bounded by the largest size, once per bond, leaves only the atoms with two
  // such bonds to search by size; the others (all of one large ring, say) would each cost a
  // search for every size.
  QZSmallRingSearch smallRings(mol);
  std::vector<uint8_t> smallRingBonds(mol.GetMaxAtomIdx(), 0);  // by atom index, counted up to 2
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (smallRings.BondRingSizeUpTo(**bond, largest) == 0) continue;
    for (const uint32_t end : {bond->GetBgnIdx(), bond->GetEndIdx()}) {
      if (end < smallRingBonds.size() && smallRingBonds[end] < 2) ++smallRingBonds[end];
    }
  }
  std::vector<const QZAtomBase*> candidates;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (smallRingBonds[atom->GetIdx()] == 2) candidates.push_back(*atom);
  }
  // Sizes are in the outer loop, so the first hit is the smallest size for the whole molecule and
  // not just for the first candidate.
  for (uint32_t k = QZSmallestMacrocycle; k <= largest && !candidates.empty(); ++k) {
    for (const QZAtomBase* atom : candidates) {
      if (QZAtomIsInRingSize(atom, k)) return k;
    }
  }
  return 0;
}

// An atom on such a ring has at least two of these bonds, as a ring enters and leaves it. More
// than two mean that different rings of n atoms part at this atom.
uint32_t QZAtomRingBondCount(const QZAtomBase& atom, uint32_t n) {
  uint32_t count = 0;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (QZBondIsInRingSize(*bond, n)) ++count;
  }
  return count;
}

// Depth-first search with backtracking on an explicit stack, limited to bonds that lie in rings of
// n atoms. On success path holds the ring in order, starting at atom; on failure it is empty.
bool QZFindRingPath(QZAtomBase* atom, uint32_t n, QZAtomPath& path) {
  path.clear();
  if (atom == nullptr || n < 3) return false;
  struct Frame {
    QZAtomPath candidates;
    size_t next;
  };
  RingBondsOfSize ringBonds(n);
  std::unordered_set<const QZAtomBase*> onPath{atom};
  path.push_back(atom);
  std::vector<Frame> stack;
  stack.push_back({Candidates(atom, nullptr, atom, onPath, ringBonds), 0});
  // path and stack have equal length here: each frame holds the untried neighbours of the path
  // atom at the same depth.
  while (!stack.empty()) {
    Frame& top = stack.back();
    const bool full = path.size() == n;
    if (full && ClosesRing(path.back(), atom, ringBonds)) return true;
    // Steps back when n atoms do not close to the start or no neighbour is left. The atom leaves
    // onPath too, so another route may use it.
    if (full || top.next == top.candidates.size()) {
      onPath.erase(path.back());
      path.pop_back();
      stack.pop_back();
      continue;
    }
    // The frame's counter advances before the push, so the search resumes with the following
    // neighbour on its return. top must not be used after stack.push_back, which can move the
    // frames.
    QZAtomBase* next = top.candidates[top.next++];
    QZAtomBase* before = path.back();
    onPath.insert(next);
    path.push_back(next);
    QZAtomPath candidates = Candidates(next, before, atom, onPath, ringBonds);
    stack.push_back({std::move(candidates), 0});
  }
  path.clear();
  return false;
}

// Counts the atoms reachable from nbr without passing through ringAtom, nbr included: 1 for a
// methyl carbon with implicit hydrogens. Only ringAtom blocks the walk, so a branch that rejoins
// the ring elsewhere also counts the atoms reached there.
int32_t QZBranchSize(QZAtomBase* nbr, QZAtomBase* ringAtom) {
  if (nbr == nullptr || ringAtom == nullptr) return 0;
  std::unordered_set<const QZAtomBase*> visited{ringAtom, nbr};
  std::vector<QZAtomBase*> stack{nbr};
  int32_t count = 0;
  while (!stack.empty()) {
    QZAtomBase* atom = stack.back();
    stack.pop_back();
    ++count;
    for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      QZAtomBase* next = bond->GetNbr(atom);
      // Marking an atom when it is stacked, not when it is taken off, keeps it from being stacked
      // twice inside a ring.
      if (visited.insert(next).second) stack.push_back(next);
    }
  }
  return count;
}

QZMacrocycleSites QZCollectMacrocycleSites(const QZAtomPath& path) {
  QZMacrocycleSites sites;
  const size_t n = path.size();
  for (size_t i = 0; i < n; ++i) {
    QZAtomBase* atom = path[i];
    if (atom->GetAtomicNum() != 6) sites.hetero.push_back(static_cast<int32_t>(i));
    // Atoms without a branch are no sites, though a heteroatom among them is already listed above.
    // A ring CH2 with implicit hydrogens does become a site, with weight 0.
    if (QZLayoutDegree(*atom) == 2) continue;
    // Adding n before subtracting keeps the unsigned index from wrapping below zero at i = 0.
    const QZAtomBase* before = path[(i + n - 1) % n];
    const QZAtomBase* after = path[(i + 1) % n];
    int32_t weight = 0;
    for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      QZAtomBase* nbr = bond->GetNbr(atom);
      if (nbr != before && nbr != after) weight += QZBranchSize(nbr, atom);
    }
    sites.sites.push_back({static_cast<int32_t>(i), weight});
  }
  return sites;
}

std::vector<QZRingBondStereo> QZCollectRingBondStereo(const QZAtomPath& path) {
  std::vector<QZRingBondStereo> stereo;
  const size_t n = path.size();
  for (size_t i = 0; i < n; ++i) {
    const QZBondBase* bond = path[i]->GetBond(path[(i + 1) % n]);
    if (bond == nullptr || !bond->HasStereoSpecified(QZStereo::CisTrans)) continue;
    QZAtomBase* before = path[(i + n - 1) % n];
    QZAtomBase* after = path[(i + 2) % n];
    // The reference atoms must be given in the bond's own direction: before is attached to path[i]
    // and after to path[i + 1], so they swap when the bond begins at path[i + 1]. Cis then means
    // that the ring itself continues on the same side of the double bond.
    const bool forward = bond->GetBgn() == path[i];
    const uint32_t value =
        bond->GetStereo(forward ? std::vector<QZAtomBase*>{before, after}
                                : std::vector<QZAtomBase*>{after, before},
                        QZStereo::CisTrans);
    if (value == QZStereo::Cis || value == QZStereo::Trans) {
      stereo.push_back({static_cast<int32_t>(i), value == QZStereo::Cis});
    }
  }
  return stereo;
}

QZFusedRings QZCollectFusedRings(const QZMolBase& mol, const QZAtomPath& path) {
  QZFusedRings fused;
  const size_t n = path.size();
  std::unordered_map<const QZAtomBase*, int32_t> position;
  for (size_t i = 0; i < n; ++i) position.emplace(path[i], static_cast<int32_t>(i));
  std::vector<std::vector<uint32_t>> atomSets;  // sorted atom indices of the rings listed
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t s = QZAtomGetSmallestRingSize(*atom);
    // Sizes below 3 are no ring, and the strict upper bound keeps the macrocycle itself out of the
    // list.
    if (s <= 2 || s >= n) continue;
    QZAtomPath ring;
    if (!QZFindRingPath(*atom, s, ring) || ring.size() != s) continue;
    const bool shares = std::any_of(ring.begin(), ring.end(), [&position](const QZAtomBase* a) {
      return position.count(a) != 0;
    });
    if (!shares) continue;
    std::vector<uint32_t> atomSet;
    for (const QZAtomBase* member : ring) atomSet.push_back(member->GetIdx());
    // The same ring found from another atom starts elsewhere or runs the other way; sorted indices
    // make both equal, as 4, 7, 9 and 9, 7, 4. The ring itself keeps its ring order, which drawing
    // needs.
    std::sort(atomSet.begin(), atomSet.end());
    if (std::find(atomSets.begin(), atomSets.end(), atomSet) != atomSets.end()) continue;
    atomSets.push_back(std::move(atomSet));
    fused.rings.push_back(std::move(ring));
  }
  for (size_t j = 0; j < fused.rings.size(); ++j) {
    const QZAtomPath& ring = fused.rings[j];
    const std::unordered_set<const QZAtomBase*> members(ring.begin(), ring.end());
    // One record for each ring atom on the macrocycle, with leaves telling whether the ring
    // departs from it there. A six-membered ring sharing path positions 3, 4 and 5 gives true at 3
    // and 5 and false at 4, whose ring neighbours both lie on the path.
    for (QZAtomBase* e : ring) {
      const auto at = position.find(e);
      if (at == position.end()) continue;
      bool leaves = false;
      for (QZIterHandle<QZBondBase> bond(e->GetBonds()); bond; ++bond) {
        const QZAtomBase* nbr = bond->GetNbr(e);
        if (members.count(nbr) && !position.count(nbr)) leaves = true;
      }
      fused.records.push_back({at->second, static_cast<int32_t>(j), leaves});
    }
  }
  return fused;
}

}  // namespace QZChem
