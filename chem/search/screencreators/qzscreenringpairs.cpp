// Pairs are sought system by system, so only atoms of one ring system are paired, and the
// distance walks cross only the system's own bonds.
#include "chem/search/screencreators/qzscreenringpairs.h"

#include <algorithm>      // for std::max_element, std::min, std::reverse, std::sort
#include <memory>         // for std::make_unique
#include <vector>         // for std::vector

#include "chem/model/qzatombase.h"                            // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                            // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                             // for QZChem::QZMolBase
#include "chem/model/qzqmolbase.h"                            // for QZChem::QZQMolBase
#include "chem/perception/qzatomfunctors.h"                   // for QZChem::QZIsHetero
#include "chem/perception/qzgridshape.h"                      // for QZChem::QZIsGridShapedMolecule
#include "chem/perception/qzpartpred.h"                       // for QZChem::QZPartPredT
#include "chem/query/qzexpranalysis.h"                        // for QZChem::QZExprEvaluateAgainstQuery
#include "chem/search/screencreators/qzscreenelementmasks.h"  // for QZChem::QZScreenHeteroElementMask
#include "chem/search/screencreators/qzscreenindexmarks.h"    // for QZChem::QZScreenIndexMarks
#include "chem/search/screencreators/qzscreenmoleculememo.h"  // for QZChem::QZScreenMoleculeMemo
#include "chem/search/screencreators/qzscreenpathgraph.h"     // for QZChem::QZScreenPathGraph
#include "chem/search/screencreators/qzscreenqueryfixes.h"    // for QZChem::QZScreenQueryFixedElement
#include "chem/search/screencreators/qzscreenside.h"          // for QZChem::QZScreenSide
#include "foundation/qzbitvector.h"                           // for QZSystem::QZBitVector
#include "foundation/qziterhandle.h"                          // for QZSystem::QZIterHandle

namespace QZChem {

// The state that the walks over the systems of one ring size share, nested here so that
// QZScreenRingSystems can keep it between the tests.
struct QZScreenRingSystems::Walks {
  using Labels = std::vector<uint32_t>;

  // The arrays of the distance walks in one molecule, by atom and by bond index, made once for
  // all the walks over the systems.
  struct RingWalkArrays {
    explicit RingWalkArrays(const QZMolBase& mol)
        : reached(mol.GetMaxAtomIdx()),
          parent(mol.GetMaxAtomIdx(), nullptr),
          avoided(mol.GetMaxBondIdx()),
          listed(mol.GetMaxAtomIdx()),
          position(mol.GetMaxAtomIdx(), 0),
          onCycle(mol.GetMaxAtomIdx()),
          aroundCycle(mol.GetMaxAtomIdx(), 0) {}

    void SetParent(const QZAtomBase& atom, QZAtomBase* from) {
      if (atom.GetIdx() >= parent.size()) parent.resize(static_cast<size_t>(atom.GetIdx()) + 1);
      parent[atom.GetIdx()] = from;
    }
    void SetPosition(const QZAtomBase& atom, size_t at) {
      listed.Mark(atom.GetIdx());
      if (atom.GetIdx() >= position.size()) {
        position.resize(static_cast<size_t>(atom.GetIdx()) + 1);
      }
      position[atom.GetIdx()] = at;
    }

    QZScreenIndexMarks reached;       // atoms a walk reached
    std::vector<QZAtomBase*> parent;  // the atom from which the path walk first reached each
    QZScreenIndexMarks avoided;       // bonds the second path walk may not use
    std::vector<QZAtomBase*> frontier;
    std::vector<QZAtomBase*> next;
    std::vector<const QZAtomBase*> near;  // the atoms of the last AtomsWithinBonds
    QZScreenIndexMarks listed;            // atoms of the list paired with the branch atoms
    std::vector<size_t> position;         // their places in that list
    QZScreenIndexMarks onCycle;           // atoms of the cycles that TraceCycle read
    std::vector<uint32_t> aroundCycle;    // their places along their cycles
  };

  // The bonds outside the system that a QZPartPredT over the bond labels is set to. Copies share
  // that predicate, so handing this to the walks copies no labels.
  class OutsideSystem final : public QZSystem::QZUnaryPredicate<QZBondBase> {
   public:
    explicit OutsideSystem(const QZPartPredT<QZBondBase>& inSystem) : inSystem_(&inSystem) {}
    bool operator()(const QZBondBase& bond) const override { return !(*inSystem_)(bond); }
    OutsideSystem* CreateCopy() const override { return new OutsideSystem(*this); }

   private:
    const QZPartPredT<QZBondBase>* inSystem_;
  };

  // One system's atoms in atom order and its branch atoms among them.
  struct RingSystem {
    uint32_t label;
    std::vector<QZAtomBase*> atoms;
    std::vector<QZAtomBase*> branches;
    // A single ring: neighbours inside it are ring members, not substituents.
    bool singleRing;
    // Its own bonds make one cycle through all its atoms (TraceCycle), their places along it in
    // the walk arrays.
    bool onOneCycle = false;
  };

  Walks(const QZMolBase& mol, uint32_t ringSize, const Labels& atoms, const Labels& bonds)
      : structure(mol),
        size(ringSize),
        atomLabels(atoms),
        inSystem(bonds.data(), static_cast<uint32_t>(bonds.size())),
        excluded(inSystem),
        arrays(mol) {}
  Walks(const Walks&) = delete;
  Walks& operator=(const Walks&) = delete;

  // Sets the walks to the system and hands it out.
  const RingSystem& Enter(const RingSystem& system) {
    inSystem.SetPart(static_cast<int32_t>(system.label));
    return system;
  }

  const QZMolBase& structure;
  const uint32_t size;
  const Labels& atomLabels;
  // The systems and the one bond predicate that the walks of each in turn go by.
  std::vector<RingSystem> systems;
  QZPartPredT<QZBondBase> inSystem;
  OutsideSystem excluded;
  RingWalkArrays arrays;
};

namespace {

using QZSystem::QZIterHandle;
using QZSystem::QZUnaryPredicate;
using Labels = std::vector<uint32_t>;
using RingWalkArrays = QZScreenRingSystems::Walks::RingWalkArrays;
using OutsideSystem = QZScreenRingSystems::Walks::OutsideSystem;
using RingSystem = QZScreenRingSystems::Walks::RingSystem;
using Walks = QZScreenRingSystems::Walks;

// The shortest path from x to y of at most maxAtoms atoms over the bonds that excluded rejects
// and that the walks do not avoid, or empty when there is none that short. The walk is the
// breadth-first one of QZAtomPathBetween (with two bonds to one neighbour the first decides), so
// the path it finds is the same; cut at maxAtoms it touches only the atoms that near.
std::vector<QZAtomBase*> PathWithin(QZAtomBase* x, QZAtomBase* y,
                                    const QZUnaryPredicate<QZBondBase>& excluded,
                                    RingWalkArrays& walks, uint32_t maxAtoms) {
  std::vector<QZAtomBase*> path;
  if (!x || !y || maxAtoms == 0 || !x->GetParent() || x->GetParent() != y->GetParent()) {
    return path;
  }
  walks.reached.NewWalk();
  walks.reached.Mark(x->GetIdx());
  walks.SetParent(*x, x);
  std::vector<QZAtomBase*>& frontier = walks.frontier;
  std::vector<QZAtomBase*>& next = walks.next;
  frontier.assign(1, x);
  for (uint32_t atoms = 1; !frontier.empty(); ++atoms) {
    next.clear();
    for (QZAtomBase* atom : frontier) {
      if (atom == y) {
        for (QZAtomBase* step = y;; step = walks.parent[step->GetIdx()]) {
          path.push_back(step);
          if (step == x) break;
        }
        std::reverse(path.begin(), path.end());
        return path;
      }
      if (atoms == maxAtoms) continue;
      for (QZIterHandle<QZAtomBase> neighbour(atom->GetAtoms()); neighbour; ++neighbour) {
        QZAtomBase* far = *neighbour;
        if (walks.reached.IsMarked(far->GetIdx())) continue;
        const QZBondBase* bond = atom->GetBond(far);
        if (!bond || excluded(*bond) || walks.avoided.IsMarked(bond->GetIdx())) continue;
        walks.reached.Mark(far->GetIdx());
        walks.SetParent(*far, atom);
        next.push_back(far);
      }
    }
    frontier.swap(next);
  }
  return path;
}

// Whether x and y are at ring distance pathAtoms - 1 (QZScreenAtomsAtRingDistance).
bool AtRingDistance(QZAtomBase* x, QZAtomBase* y, const QZUnaryPredicate<QZBondBase>& excluded,
                    uint32_t size, uint32_t pathAtoms, RingWalkArrays& walks) {
  // A path longer than pathAtoms answers no, so neither walk need look further.
  walks.avoided.NewWalk();
  const std::vector<QZAtomBase*> first = PathWithin(x, y, excluded, walks, pathAtoms);
  if (first.size() == pathAtoms) return true;
  if (first.empty() || pathAtoms <= 3 || size <= 5) return false;
  // The short way round is known; the other way round is the shortest path sharing no bond with
  // it.
  for (size_t i = 0; i + 1 < first.size(); ++i) {
    const QZBondBase* bond = first[i]->GetBond(first[i + 1]);
    if (bond) walks.avoided.Mark(bond->GetIdx());
  }
  return PathWithin(x, y, excluded, walks, pathAtoms).size() == pathAtoms;
}

uint32_t LabelOf(const Labels& labels, uint32_t index) {
  return index < labels.size() ? labels[index] : 0;
}

// Every system 1 ... systems, each with its atoms collected in one walk over the molecule. A
// count beyond the largest label is read as that label.
void CollectRingSystems(uint32_t systems, Walks& walks) {
  const QZMolBase& mol = walks.structure;
  const Labels& atomLabels = walks.atomLabels;
  std::vector<RingSystem>& result = walks.systems;
  if (systems == 0 || atomLabels.empty()) return;
  systems = std::min(systems, *std::max_element(atomLabels.begin(), atomLabels.end()));
  result.reserve(systems);
  for (uint32_t label = 1; label <= systems; ++label) result.push_back({label, {}, {}, false});
  // A molecule's heavy degrees were counted once for the screen's path tests.
  const QZScreenPathGraph* graph = QZScreenMoleculeMemo::FindPathGraph(mol);
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t label = LabelOf(atomLabels, atom->GetIdx());
    if (label == 0 || label > systems) continue;
    RingSystem& system = result[label - 1];
    system.atoms.push_back(*atom);
    const uint32_t heavyDegree = graph && atom->GetIdx() < graph->Atoms().size()
                                     ? graph->Atoms()[atom->GetIdx()].heavyDegree
                                     : atom->GetHvyDegree();
    if (heavyDegree != 2) system.branches.push_back(*atom);
  }
  for (RingSystem& system : result) system.singleRing = system.atoms.size() == walks.size;
}

// The atoms within maxBonds bonds of from along the bonds the predicate keeps, from itself on, in
// walks.near. Two atoms further apart are at no ring distance of maxBonds, so the path walks (each
// over the whole system when the atoms are far apart) are spared for them: on large fused systems
// that is nearly every pair.
void AtomsWithinBonds(const QZAtomBase* from, const QZUnaryPredicate<QZBondBase>& excluded,
                      uint32_t maxBonds, RingWalkArrays& walks) {
  std::vector<const QZAtomBase*>& near = walks.near;
  walks.reached.NewWalk();
  walks.reached.Mark(from->GetIdx());
  near.assign(1, from);
  size_t layerBegin = 0;
  for (uint32_t step = 0; step < maxBonds && layerBegin < near.size(); ++step) {
    const size_t layerEnd = near.size();
    for (size_t at = layerBegin; at < layerEnd; ++at) {
      const QZAtomBase* atom = near[at];
      for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
        const QZAtomBase* far = bond->GetNbr(atom);
        if (far && !excluded(**bond) && walks.reached.Mark(far->GetIdx())) near.push_back(far);
      }
    }
    layerBegin = layerEnd;
  }
}

// The one other atom beyond the system bond from previous, where the atom has two system bonds
// to two different atoms; null otherwise.
const QZAtomBase* NextOnCycle(const QZAtomBase& atom, const QZAtomBase* previous,
                              const OutsideSystem& excluded) {
  const QZAtomBase* ends[2] = {nullptr, nullptr};
  uint32_t bonds = 0;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (excluded(**bond)) continue;
    if (bonds == 2) return nullptr;
    ends[bonds++] = bond->GetNbr(&atom);
  }
  if (bonds != 2 || !ends[0] || !ends[1] || ends[0] == ends[1]) return nullptr;
  return ends[0] == previous ? ends[1] : ends[0];
}

// Whether the system's own bonds make one cycle through all its atoms, with no bond across it,
// and then the atoms' places along it in walks.aroundCycle. The systems share no atom, so the
// marks of one walk over them all keep each system's cycle apart.
bool TraceCycle(const RingSystem& system, const OutsideSystem& excluded, RingWalkArrays& walks) {
  if (!system.singleRing || system.atoms.size() < 3) return false;
  const QZAtomBase* start = system.atoms.front();
  const QZAtomBase* previous = nullptr;
  const QZAtomBase* atom = start;
  for (uint32_t place = 0; place < system.atoms.size(); ++place) {
    if (!atom || !walks.onCycle.Mark(atom->GetIdx())) return false;
    if (atom->GetIdx() >= walks.aroundCycle.size()) {
      walks.aroundCycle.resize(static_cast<size_t>(atom->GetIdx()) + 1);
    }
    walks.aroundCycle[atom->GetIdx()] = place;
    const QZAtomBase* next = NextOnCycle(*atom, previous, excluded);
    previous = atom;
    atom = next;
  }
  return atom == start;
}

// The systems as CollectRingSystems finds them, each single ring traced once for every walk.
void ReadRingSystems(uint32_t systems, Walks& walks) {
  CollectRingSystems(systems, walks);
  walks.arrays.onCycle.NewWalk();
  for (RingSystem& system : walks.systems) {
    walks.Enter(system);
    system.onOneCycle = TraceCycle(system, walks.excluded, walks.arrays);
  }
}

// On a cycle of c atoms without bonds across, the two ways between atoms d bonds apart one way
// are min(d, c - d) and c minus that bonds long; AtRingDistance finds the shorter, and only for
// rings above five and distances above two the other, since the first path cuts the cycle.
bool AtCycleDistance(uint32_t first, uint32_t second, uint32_t atoms, uint32_t size, uint32_t k) {
  const uint32_t apart = first > second ? first - second : second - first;
  const uint32_t shorter = std::min(apart, atoms - apart);
  return shorter == k || (k > 2 && size > 5 && atoms - shorter == k);
}

// Calls visit(b, a) for every pair of atoms of the two lists (each pair once when both lists
// are the branch atoms) at ring distance k, in list order, until it returns true. Only the atoms
// of others within k bonds of a branch atom are tried with it.
template <class Visit>
bool AnyPairAtDistance(const RingSystem& system, const OutsideSystem& excluded,
                       const std::vector<QZAtomBase*>& others, bool sameList, uint32_t k,
                       uint32_t size, RingWalkArrays& walks, Visit visit) {
  walks.listed.NewWalk();
  for (size_t j = 0; j < others.size(); ++j) {
    // The first place of an atom listed twice, as a map would keep it.
    if (!walks.listed.IsMarked(others[j]->GetIdx())) walks.SetPosition(*others[j], j);
  }
  // A single ring's distances are read from the atoms' places along it instead of walked.
  const bool onOneCycle = system.onOneCycle;
  const auto cycleAtoms = static_cast<uint32_t>(system.atoms.size());
  std::vector<size_t> candidates;
  for (size_t i = 0; i < system.branches.size(); ++i) {
    candidates.clear();
    const QZAtomBase* branch = system.branches[i];
    if (onOneCycle) {
      const uint32_t place = walks.aroundCycle[branch->GetIdx()];
      for (size_t j = sameList ? i + 1 : 0; j < others.size(); ++j) {
        const uint32_t index = others[j]->GetIdx();
        if (others[j] != branch && walks.onCycle.IsMarked(index) && walks.position[index] == j &&
            AtCycleDistance(place, walks.aroundCycle[index], cycleAtoms, size, k)) {
          candidates.push_back(j);
        }
      }
      for (const size_t j : candidates) {
        if (visit(*system.branches[i], *others[j])) return true;
      }
      continue;
    }
    AtomsWithinBonds(branch, excluded, k, walks);
    for (const QZAtomBase* atom : walks.near) {
      if (!walks.listed.IsMarked(atom->GetIdx())) continue;
      const size_t found = walks.position[atom->GetIdx()];
      if (!sameList || found > i) candidates.push_back(found);
    }
    std::sort(candidates.begin(), candidates.end());
    for (const size_t j : candidates) {
      if (AtRingDistance(system.branches[i], others[j], excluded, size, k + 1, walks) &&
          visit(*system.branches[i], *others[j])) {
        return true;
      }
    }
  }
  return false;
}

// Whether a neighbour of the atom that the carrier tests look at passes the test: inside a
// single ring, the ring's own atoms are members, not substituents.
template <class AtomTest>
bool CarriesNeighbour(const QZAtomBase& atom, uint32_t label, bool singleRing,
                      const Labels& atomLabels, AtomTest test) {
  for (QZIterHandle<QZAtomBase> neighbour(atom.GetAtoms()); neighbour; ++neighbour) {
    if ((!singleRing || LabelOf(atomLabels, neighbour->GetIdx()) != label) && test(**neighbour)) {
      return true;
    }
  }
  return false;
}

// The element an atom counts as in the element tests: on the query side the one its expression
// fixes, and an atom that leaves it open (-1) takes part in none.
int ElementOf(bool query, const QZAtomBase& atom) {
  if (!query) return static_cast<int>(atom.GetAtomicNum());
  const int element = QZScreenQueryFixedElement(atom);
  return element != 0 ? element : -1;
}

// Bit i is set when some branch atom at distance k from a system atom of ringElement has a
// neighbour of neighbourElements[i]. The pairs do not depend on the neighbour element, so one walk
// over them serves every element; it stops once every bit is set.
uint32_t ElementAtomCarriers(Walks& walks, uint32_t k, uint32_t ringElement,
                             const std::vector<uint32_t>& neighbourElements, bool query) {
  const uint32_t all = (uint32_t{1} << neighbourElements.size()) - 1;
  uint32_t found = 0;
  if (all == 0) return found;
  for (const RingSystem& listed : walks.systems) {
    const RingSystem& system = walks.Enter(listed);
    std::vector<QZAtomBase*> ofElement;
    for (QZAtomBase* atom : system.atoms) {
      if (ElementOf(query, *atom) == static_cast<int>(ringElement)) ofElement.push_back(atom);
    }
    if (ofElement.empty() || system.branches.empty()) continue;
    auto carries = [&](const QZAtomBase& branch, const QZAtomBase&) {
      for (size_t i = 0; i < neighbourElements.size(); ++i) {
        const uint32_t bit = uint32_t{1} << i;
        auto isNeighbourElement = [&](const QZAtomBase& atom) {
          return ElementOf(query, atom) == static_cast<int>(neighbourElements[i]);
        };
        if ((found & bit) == 0 && CarriesNeighbour(branch, system.label, system.singleRing,
                                                   walks.atomLabels, isNeighbourElement)) {
          found |= bit;
        }
      }
      return found == all;
    };
    if (AnyPairAtDistance(system, walks.excluded, ofElement, false, k, walks.size,
                          walks.arrays, carries)) {
      break;
    }
  }
  return found;
}

// Whether the query atom's expression keeps it a hetero atom, recursive leaves answering from their
// sub-pattern's first atom.
bool IsQueryHeteroFollowingRecursion(const QZAtomBase& atom) {
  static const QZSystem::QZBitVector hetero = QZScreenHeteroElementMask();
  return QZExprEvaluateAgainstQuery(QZScreenQueryAtomExpr(atom), hetero, true).IsTrue();
}

}  // namespace

bool QZScreenAtomsAtRingDistance(QZAtomBase* x, QZAtomBase* y,
                                 const QZUnaryPredicate<QZBondBase>& excluded, uint32_t size,
                                 uint32_t pathAtoms) {
  if (!x || !x->GetParent()) return false;
  RingWalkArrays walks(*x->GetParent());
  return AtRingDistance(x, y, excluded, size, pathAtoms, walks);
}

QZScreenRingSystems::QZScreenRingSystems(const QZMolBase& structure, uint32_t size,
                                         uint32_t systems, const Labels& atomLabels,
                                         const Labels& bondLabels)
    : walks_(std::make_unique<Walks>(structure, size, atomLabels, bondLabels)) {
  ReadRingSystems(systems, *walks_);
}

QZScreenRingSystems::~QZScreenRingSystems() = default;

QZScreenRingPositionPairs::QZScreenRingPositionPairs(QZScreenRingSystems& systems, uint32_t k)
    : structure_(systems.GetWalks().structure), atomLabels_(systems.GetWalks().atomLabels) {
  QZScreenRingSystems::Walks& walks = systems.GetWalks();
  for (const RingSystem& listed : walks.systems) {
    const RingSystem& system = walks.Enter(listed);
    AnyPairAtDistance(system, walks.excluded, system.branches, true, k, walks.size,
                      walks.arrays, [&](const QZAtomBase& x, const QZAtomBase& y) {
                        pairs_.push_back({&x, &y, system.label, system.singleRing});
                        return false;  // list them all
                      });
  }
}

template <class AtomTest>
bool QZScreenRingPositionPairs::AnyPairWhereBothCarry(AtomTest isHetero) const {
  for (const Pair& pair : pairs_) {
    if (CarriesNeighbour(*pair.x, pair.label, pair.singleRing, atomLabels_, isHetero) &&
        CarriesNeighbour(*pair.y, pair.label, pair.singleRing, atomLabels_, isHetero)) {
      return true;
    }
  }
  return false;
}

bool QZScreenRingPositionPairs::AnyHeteroPair(const QZScreenSide& side) const {
  if (side.QueryOrNull()) return AnyPairWhereBothCarry(IsQueryHeteroFollowingRecursion);
  return AnyPairWhereBothCarry(QZIsHetero());
}

const std::vector<QZScreenRingPositionPairs::CarriedElements>&
QZScreenRingPositionPairs::ElementsCarried(const QZScreenSide& side) const {
  if (carried_) return *carried_;
  carried_.emplace(pairs_.size());
  const bool query = side.QueryOrNull() != nullptr;
  for (size_t at = 0; at < pairs_.size(); ++at) {
    const Pair& pair = pairs_[at];
    auto read = [&](const QZAtomBase& atom, std::bitset<CarriedElementLimit>& elements) {
      // A test that never passes visits every neighbour the carrier tests look at.
      CarriesNeighbour(atom, pair.label, pair.singleRing, atomLabels_,
                       [&](const QZAtomBase& neighbour) {
                         const int element = ElementOf(query, neighbour);
                         if (element >= 0 && element < static_cast<int>(CarriedElementLimit)) {
                           elements.set(static_cast<size_t>(element));
                         }
                         return false;
                       });
    };
    read(*pair.x, (*carried_)[at].x);
    read(*pair.y, (*carried_)[at].y);
  }
  return *carried_;
}

bool QZScreenRingPositionPairs::AnyElementPair(const QZScreenSide& side, uint32_t first,
                                               uint32_t second) const {
  if (first >= CarriedElementLimit || second >= CarriedElementLimit) return false;
  if (!side.QueryOrNull() && QZIsGridShapedMolecule(structure_)) return false;
  for (const CarriedElements& pair : ElementsCarried(side)) {
    if ((pair.x[first] && pair.y[second]) || (pair.y[first] && pair.x[second])) return true;
  }
  return false;
}

uint32_t QZScreenRingSystemElementAtomCarriers(const QZScreenSide& side,
                                               QZScreenRingSystems& systems, uint32_t k,
                                               uint32_t ringElement,
                                               const std::vector<uint32_t>& neighbourElements) {
  return ElementAtomCarriers(systems.GetWalks(), k, ringElement, neighbourElements,
                             side.QueryOrNull() != nullptr);
}

}  // namespace QZChem
