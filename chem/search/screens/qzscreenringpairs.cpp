// Pairs are sought system by system, so only atoms of one ring system are paired, and the
// distance walks cross only the system's own bonds.
#include "chem/search/screens/qzscreenringpairs.h"

#include <algorithm>      // for std::max_element, std::min
#include <set>            // for std::set
#include <unordered_set>  // for std::unordered_set
#include <vector>         // for std::vector

#include "chem/model/qzatombase.h"                     // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                     // for QZChem::QZBondBase
#include "chem/model/qzgraphwalks.h"                   // for QZChem::QZAtomPathBetween
#include "chem/model/qzmolbase.h"                      // for QZChem::QZMolBase
#include "chem/model/qzqmolbase.h"                     // for QZChem::QZQMolBase
#include "chem/perception/qzatomfunctors.h"            // for QZChem::QZIsHetero
#include "chem/perception/qzgridshape.h"               // for QZChem::QZIsGridShapedMolecule
#include "chem/perception/qzpartpred.h"                // for QZChem::QZPartPredT
#include "chem/search/screens/qzscreenelementmasks.h"  // for QZChem::QZScreenHeteroElementMask
#include "chem/search/screens/qzscreenqueryfixes.h"    // for QZChem::QZScreenQueryFixedElement
#include "chem/smiles/qzexpranalysis.h"                // for QZChem::QZExprEvaluateAgainstQuery
#include "foundation/qzbitvector.h"                    // for QZSystem::QZBitVector
#include "foundation/qziterhandle.h"                   // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;
using QZSystem::QZUnaryPredicate;
using Labels = std::vector<uint32_t>;

// The bonds of a first path, which the second path must not share.
class OnPath final : public QZUnaryPredicate<QZBondBase> {
 public:
  explicit OnPath(std::set<const QZBondBase*> bonds) : bonds_(std::move(bonds)) {}
  bool operator()(const QZBondBase& bond) const override { return bonds_.count(&bond) != 0; }
  OnPath* CreateCopy() const override { return new OnPath(*this); }

 private:
  std::set<const QZBondBase*> bonds_;
};

std::vector<QZAtomBase*> PathBetween(QZAtomBase* x, QZAtomBase* y,
                                     const QZUnaryPredicate<QZBondBase>& excluded) {
  std::vector<QZAtomBase*> path;
  for (QZIterHandle<QZAtomBase> atom(QZAtomPathBetween(x, y, excluded)); atom; ++atom) {
    path.push_back(*atom);
  }
  return path;
}

uint32_t LabelOf(const Labels& labels, uint32_t index) {
  return index < labels.size() ? labels[index] : 0;
}

// One system's atoms in atom order, its branch atoms among them, and the predicate that keeps
// the walks on its bonds.
struct RingSystem {
  uint32_t label;
  std::vector<QZAtomBase*> atoms;
  std::vector<QZAtomBase*> branches;
  QZSystem::QZNot<QZBondBase> excluded;
  // A single ring: neighbours inside it are ring members, not substituents.
  bool singleRing;

  // A neighbour that the carrier tests look at.
  bool Carries(const QZAtomBase& neighbour, const Labels& atomLabels) const {
    return !singleRing || LabelOf(atomLabels, neighbour.GetIdx()) != label;
  }
};

// Every system 1 ... systems, each with its atoms collected in one walk over the molecule. A
// count beyond the largest label is read as that label.
std::vector<RingSystem> RingSystems(const QZMolBase& mol, uint32_t size, uint32_t systems,
                                    const Labels& atomLabels, const Labels& bondLabels) {
  std::vector<RingSystem> result;
  if (systems == 0 || atomLabels.empty()) return result;
  systems = std::min(systems, *std::max_element(atomLabels.begin(), atomLabels.end()));
  for (uint32_t label = 1; label <= systems; ++label) {
    const QZPartPredT<QZBondBase> inSystem(bondLabels.data(),
                                           static_cast<uint32_t>(bondLabels.size()),
                                           static_cast<int32_t>(label));
    result.push_back(RingSystem{label, {}, {}, QZSystem::QZNot<QZBondBase>(inSystem), false});
  }
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t label = LabelOf(atomLabels, atom->GetIdx());
    if (label == 0 || label > systems) continue;
    RingSystem& system = result[label - 1];
    system.atoms.push_back(*atom);
    if (atom->GetHvyDegree() != 2) system.branches.push_back(*atom);
  }
  for (RingSystem& system : result) system.singleRing = system.atoms.size() == size;
  return result;
}

// The atoms within maxBonds bonds of from along the bonds the predicate keeps. Two atoms further
// apart are at no ring distance of maxBonds, so the path walks (each over the whole system when
// the atoms are far apart) are spared for them: on large fused systems that is nearly every pair.
std::unordered_set<const QZAtomBase*> AtomsWithinBonds(
    const QZAtomBase* from, const QZUnaryPredicate<QZBondBase>& excluded, uint32_t maxBonds) {
  std::unordered_set<const QZAtomBase*> reached{from};
  std::vector<const QZAtomBase*> frontier{from};
  for (uint32_t step = 0; step < maxBonds && !frontier.empty(); ++step) {
    std::vector<const QZAtomBase*> next;
    for (const QZAtomBase* atom : frontier) {
      for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
        const QZAtomBase* far = bond->GetNbr(atom);
        if (far && !excluded(**bond) && reached.insert(far).second) next.push_back(far);
      }
    }
    frontier = std::move(next);
  }
  return reached;
}

// Calls visit(b, a) for every pair of atoms of the two lists (each pair once when both lists
// are the branch atoms) at ring distance k, until it returns true.
template <class Visit>
bool AnyPairAtDistance(const RingSystem& system, const std::vector<QZAtomBase*>& others,
                       bool sameList, uint32_t k, uint32_t size, Visit visit) {
  for (size_t i = 0; i < system.branches.size(); ++i) {
    const auto near = AtomsWithinBonds(system.branches[i], system.excluded, k);
    for (size_t j = sameList ? i + 1 : 0; j < others.size(); ++j) {
      if (near.count(others[j]) != 0 &&
          QZScreenAtomsAtRingDistance(system.branches[i], others[j], system.excluded, size,
                                      k + 1) &&
          visit(*system.branches[i], *others[j])) {
        return true;
      }
    }
  }
  return false;
}

template <class AtomTest>
bool CarriesNeighbour(const RingSystem& system, const QZAtomBase& atom, const Labels& atomLabels,
                      AtomTest test) {
  for (QZIterHandle<QZAtomBase> neighbour(atom.GetAtoms()); neighbour; ++neighbour) {
    if (system.Carries(**neighbour, atomLabels) && test(**neighbour)) return true;
  }
  return false;
}

template <class AtomTest>
bool HeteroPairs(const QZMolBase& mol, uint32_t k, uint32_t size, uint32_t systems,
                 const Labels& atomLabels, const Labels& bondLabels, AtomTest isHetero) {
  for (const RingSystem& system : RingSystems(mol, size, systems, atomLabels, bondLabels)) {
    if (system.branches.size() < 2) continue;
    auto bothCarry = [&](const QZAtomBase& x, const QZAtomBase& y) {
      return CarriesNeighbour(system, x, atomLabels, isHetero) &&
             CarriesNeighbour(system, y, atomLabels, isHetero);
    };
    if (AnyPairAtDistance(system, system.branches, true, k, size, bothCarry)) return true;
  }
  return false;
}

// elementOf gives the element an atom counts as, or -1 when it takes no part.
template <class ElementOf>
bool ElementPairs(const QZMolBase& mol, uint32_t k, uint32_t size, uint32_t first,
                  uint32_t second, uint32_t systems, const Labels& atomLabels,
                  const Labels& bondLabels, ElementOf elementOf) {
  auto has = [&elementOf](uint32_t element) {
    return [&elementOf, element](const QZAtomBase& atom) {
      return elementOf(atom) == static_cast<int>(element);
    };
  };
  for (const RingSystem& system : RingSystems(mol, size, systems, atomLabels, bondLabels)) {
    if (system.branches.size() < 2) continue;
    auto carryBoth = [&](const QZAtomBase& x, const QZAtomBase& y) {
      return (CarriesNeighbour(system, x, atomLabels, has(first)) &&
              CarriesNeighbour(system, y, atomLabels, has(second))) ||
             (CarriesNeighbour(system, y, atomLabels, has(first)) &&
              CarriesNeighbour(system, x, atomLabels, has(second)));
    };
    if (AnyPairAtDistance(system, system.branches, true, k, size, carryBoth)) return true;
  }
  return false;
}

template <class ElementOf>
bool ElementAtomPairs(const QZMolBase& mol, uint32_t k, uint32_t size, uint32_t ringElement,
                      uint32_t neighbourElement, uint32_t systems, const Labels& atomLabels,
                      const Labels& bondLabels, ElementOf elementOf) {
  for (const RingSystem& system : RingSystems(mol, size, systems, atomLabels, bondLabels)) {
    std::vector<QZAtomBase*> ofElement;
    for (QZAtomBase* atom : system.atoms) {
      if (elementOf(*atom) == static_cast<int>(ringElement)) ofElement.push_back(atom);
    }
    if (ofElement.empty() || system.branches.empty()) continue;
    auto carries = [&](const QZAtomBase& branch, const QZAtomBase&) {
      return CarriesNeighbour(system, branch, atomLabels, [&](const QZAtomBase& atom) {
        return elementOf(atom) == static_cast<int>(neighbourElement);
      });
    };
    if (AnyPairAtDistance(system, ofElement, false, k, size, carries)) return true;
  }
  return false;
}

int AtomicNumber(const QZAtomBase& atom) { return static_cast<int>(atom.GetAtomicNum()); }

// An atom whose expression leaves its element open takes part in no element test.
int QueryElement(const QZAtomBase& atom) {
  const int element = QZScreenQueryFixedElement(atom);
  return element != 0 ? element : -1;
}

bool IsQueryHetero(const QZAtomBase& atom) {
  static const QZSystem::QZBitVector hetero = QZScreenHeteroElementMask();
  return QZExprEvaluateAgainstQuery(QZScreenQueryAtomExpr(atom), hetero, true).IsTrue();
}

}  // namespace

bool QZScreenAtomsAtRingDistance(QZAtomBase* x, QZAtomBase* y,
                                 const QZUnaryPredicate<QZBondBase>& excluded, uint32_t size,
                                 uint32_t pathAtoms) {
  const std::vector<QZAtomBase*> first = PathBetween(x, y, excluded);
  if (first.size() == pathAtoms) return true;
  if (first.empty() || first.size() > pathAtoms || pathAtoms <= 3 || size <= 5) return false;
  // The short way round is known; the other way round is the shortest path sharing no bond with
  // it.
  std::set<const QZBondBase*> used;
  for (size_t i = 0; i + 1 < first.size(); ++i) used.insert(first[i]->GetBond(first[i + 1]));
  const QZSystem::QZOr<QZBondBase> avoided(excluded, OnPath(std::move(used)));
  return PathBetween(x, y, avoided).size() == pathAtoms;
}

uint32_t QZScreenCountRingPositionPairs(const QZMolBase& mol, uint32_t k, uint32_t size,
                                        uint32_t systems, const Labels& atomLabels,
                                        const Labels& bondLabels) {
  uint32_t pairs = 0;
  for (const RingSystem& system : RingSystems(mol, size, systems, atomLabels, bondLabels)) {
    AnyPairAtDistance(system, system.branches, true, k, size,
                      [&pairs](const QZAtomBase&, const QZAtomBase&) {
                        ++pairs;
                        return false;  // count them all
                      });
  }
  return pairs;
}

bool QZScreenHasRingPositionPair(const QZMolBase& mol, uint32_t k, uint32_t size,
                                 uint32_t systems, const Labels& atomLabels,
                                 const Labels& bondLabels) {
  return QZScreenCountRingPositionPairs(mol, k, size, systems, atomLabels, bondLabels) != 0;
}

bool QZScreenRingSystemHeteroPairs(const QZMolBase& mol, uint32_t k, uint32_t size,
                                   uint32_t systems, const Labels& atomLabels,
                                   const Labels& bondLabels) {
  return HeteroPairs(mol, k, size, systems, atomLabels, bondLabels, QZIsHetero());
}

bool QZScreenQueryRingSystemHeteroPairs(const QZQMolBase& query, uint32_t k, uint32_t size,
                                        uint32_t systems, const Labels& atomLabels,
                                        const Labels& bondLabels) {
  return HeteroPairs(query, k, size, systems, atomLabels, bondLabels, IsQueryHetero);
}

bool QZScreenRingSystemElementPairs(const QZMolBase& mol, uint32_t k, uint32_t size,
                                    uint32_t first, uint32_t second, uint32_t systems,
                                    const Labels& atomLabels, const Labels& bondLabels) {
  if (systems == 0 || QZIsGridShapedMolecule(mol)) return false;
  return ElementPairs(mol, k, size, first, second, systems, atomLabels, bondLabels, AtomicNumber);
}

bool QZScreenQueryRingSystemElementPairs(const QZQMolBase& query, uint32_t k, uint32_t size,
                                         uint32_t first, uint32_t second, uint32_t systems,
                                         const Labels& atomLabels, const Labels& bondLabels) {
  return ElementPairs(query, k, size, first, second, systems, atomLabels, bondLabels,
                      QueryElement);
}

bool QZScreenRingSystemElementAtomPairs(const QZMolBase& mol, uint32_t k, uint32_t size,
                                        uint32_t ringElement, uint32_t neighbourElement,
                                        uint32_t systems, const Labels& atomLabels,
                                        const Labels& bondLabels) {
  return ElementAtomPairs(mol, k, size, ringElement, neighbourElement, systems, atomLabels,
                          bondLabels, AtomicNumber);
}

bool QZScreenQueryRingSystemElementAtomPairs(const QZQMolBase& query, uint32_t k, uint32_t size,
                                             uint32_t ringElement, uint32_t neighbourElement,
                                             uint32_t systems, const Labels& atomLabels,
                                             const Labels& bondLabels) {
  return ElementAtomPairs(query, k, size, ringElement, neighbourElement, systems, atomLabels,
                          bondLabels, QueryElement);
}

}  // namespace QZChem
