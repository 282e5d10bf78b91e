// Every counter walks the ring list of its size once and tests each ring; the query side reads
// the same rings off the query graph and takes from each atom and bond only what its expression
// fixes (an open element or order never counts).
#include "chem/search/screencreators/qzscreenringcounters.h"

#include <algorithm>  // for std::min
#include <cstdint>    // for UINT32_MAX
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"                            // for QZChem::QZAtomBase
#include "chem/model/qzatombondset.h"                         // for QZChem::QZAtomBondSet
#include "chem/model/qzatomicnumbers.h"                       // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"                            // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                             // for QZChem::QZMolBase
#include "chem/model/qzqatom.h"                               // for QZChem::QZQAtomBase
#include "chem/model/qzqmolbase.h"                            // for QZChem::QZQMolBase
#include "chem/model/qzringofsize.h"                          // for QZChem::QZAtomIsInRingSize
#include "chem/perception/qzatomfunctors.h"                   // for QZChem::QZIsHetero
#include "chem/query/qzexpranalysis.h"                        // for QZChem::QZExprDeterminesRingSize
#include "chem/search/screenbase/qzscreentype.h"              // for QZChem::QZIsSMARTSScreenType
#include "chem/search/screencreators/qzscreencollectors.h"    // for QZChem::QZScreenCollectOrAlternatives
#include "chem/search/screencreators/qzscreenelementmasks.h"  // for QZChem::QZHeteroElementSet
#include "chem/search/screencreators/qzscreenqueryfixes.h"    // for QZChem::QZScreenQueryFixedElement
#include "chem/search/screencreators/qzscreenrings.h"         // for QZChem::QZScreenKeptRingsOfSize
#include "foundation/qzbitvector.h"                           // for QZSystem::QZBitVector
#include "foundation/qziterhandle.h"                          // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZBitVector;
using QZSystem::QZIterBase;
using QZSystem::QZIterHandle;

template <class RingTest>
uint32_t CountRingsWhere(QZIterBase<QZAtomBondSet>* rings, RingTest test) {
  uint32_t count = 0;
  for (QZIterHandle<QZAtomBondSet> ring(rings); ring; ++ring) count += test(**ring) ? 1 : 0;
  return count;
}

// The rings of the size that pass test, read in place from the list an open memo keeps (the list
// QZScreenRingsOfSize would copy) and from such a copy otherwise.
template <class RingTest>
uint32_t CountRingsOfSizeWhere(const QZMolBase& mol, uint32_t size, RingTest test) {
  if (const std::vector<QZAtomBondSet>* kept = QZScreenKeptRingsOfSize(mol, size)) {
    uint32_t count = 0;
    for (const QZAtomBondSet& ring : *kept) count += test(ring) ? 1 : 0;
    return count;
  }
  return CountRingsWhere(QZScreenRingsOfSize(mol, size), test);
}

// The same over the rings that QZScreenAromaticRingsOfSize would list.
template <class RingTest>
uint32_t CountAromaticRingsOfSizeWhere(const QZMolBase& mol, uint32_t size, int screenType,
                                       RingTest test) {
  return CountRingsOfSizeWhere(mol, size, [&](const QZAtomBondSet& ring) {
    return QZScreenRingIsAromatic(ring, size, screenType) && test(ring);
  });
}

template <class AtomTest>
uint32_t CountRingAtoms(const QZAtomBondSet& ring, AtomTest test) {
  uint32_t count = 0;
  for (const QZAtomBase* atom : ring.Atoms()) count += test(*atom) ? 1 : 0;
  return count;
}

template <class BondTest>
bool AllRingBonds(const QZAtomBondSet& ring, BondTest test) {
  for (const QZBondBase* bond : ring.Bonds()) {
    if (!test(*bond)) return false;
  }
  return true;
}

uint32_t AtomsOfElement(const QZAtomBondSet& ring, uint32_t element) {
  return CountRingAtoms(ring, [element](const QZAtomBase& atom) {
    return atom.GetAtomicNum() == element;
  });
}

uint32_t QueryAtomsOfElement(const QZAtomBondSet& ring, uint32_t element) {
  return CountRingAtoms(ring, [element](const QZAtomBase& atom) {
    return QZScreenQueryFixedElement(atom) == static_cast<int>(element);
  });
}

bool AllSingle(const QZAtomBondSet& ring) {
  return AllRingBonds(ring, [](const QZBondBase& bond) { return bond.GetOrder() == 1; });
}

bool QueryAllSingle(const QZAtomBondSet& ring) {
  return AllRingBonds(ring,
                      [](const QZBondBase& bond) { return QZScreenQueryFixesOrder(bond, 1); });
}

// A fixed hydrogen is no hetero atom either: the molecule side counts neither carbon nor hydrogen.
bool IsQueryHetero(const QZAtomBase& atom) {
  static const QZBitVector hetero = QZHeteroElementSet();
  const int element = QZScreenQueryFixedElement(atom);
  if (element != 0) return element != QZAtomicNum::Hydrogen && element != QZAtomicNum::Carbon;
  return QZExprEvaluateAgainstQuery(QZScreenQueryAtomExpr(atom), hetero, false).IsTrue();
}

// A one-atom query of recursive alternatives counts as the least of them; false when the query
// is no such query.
template <class Counter>
bool LeastOverAlternatives(const QZQMolBase& query, Counter counter, uint32_t& least) {
  std::vector<const QZQMolBase*> alternatives;
  if (QZScreenCollectOrAlternatives(alternatives, query) == 0) return false;
  least = UINT32_MAX;
  for (const QZQMolBase* alternative : alternatives) least = std::min(least, counter(*alternative));
  return true;
}

// A query atom off every query ring of the size whose expression fixes that ring size still lies
// on such a ring in any molecule the query matches, and that ring is none of the query's.
template <class AtomTest>
bool HasAtomFixingRingSizeOffRings(const QZQMolBase& query, uint32_t size, AtomTest test) {
  for (QZIterHandle<QZAtomBase> atom(query.GetAtoms()); atom; ++atom) {
    int fixedSize = 0;
    if (!QZExprDeterminesRingSize(QZScreenQueryAtomExpr(**atom), fixedSize).IsTrue() ||
        fixedSize != static_cast<int>(size)) {
      continue;
    }
    if (test(**atom) && !QZAtomIsInRingSize(*atom, size)) return true;
  }
  return false;
}

template <class AtomTest>
uint32_t CountAtomsWhere(const QZMolBase& mol, AtomTest test) {
  uint32_t count = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) count += test(**atom) ? 1 : 0;
  return count;
}

// Shared by both sides: bondFixes tells whether the joining bond has the order.
template <class BondFixes>
bool OnRingAtom(const QZMolBase& mol, const QZAtomBase& atom, uint32_t size,
                const QZBitVector& ringAtoms, BondFixes bondFixes) {
  for (QZIterHandle<QZAtomBase> neighbour(atom.GetAtoms()); neighbour; ++neighbour) {
    if (!neighbour->IsInRing() || (size != 0 && !ringAtoms.IsBitSet(neighbour->GetIdx()))) {
      continue;
    }
    const QZBondBase* bond = mol.GetBond(&atom, *neighbour);
    if (!bond || !bondFixes(*bond)) continue;
    if (QZScreenCountRingBonds(**neighbour) >= (bond->IsInRing() ? 3u : 2u)) return true;
  }
  return false;
}

}  // namespace

uint32_t QZScreenCountRings(const QZMolBase& mol, uint32_t size) {
  if (QZScreenCountRingFlaggedAtoms(mol) < size) return 0;
  return CountRingsOfSizeWhere(mol, size, [](const QZAtomBondSet&) { return true; });
}

uint32_t QZScreenCountQueryRings(const QZQMolBase& query, uint32_t size) {
  uint32_t least = 0;
  auto counter = [size](const QZQMolBase& alternative) {
    return QZScreenCountQueryRings(alternative, size);
  };
  if (LeastOverAlternatives(query, counter, least)) return least;
  return QZScreenCountRings(query, size);
}

uint32_t QZScreenCountAromaticRings(const QZMolBase& mol, uint32_t size, int screenType) {
  return CountAromaticRingsOfSizeWhere(mol, size, screenType,
                                       [](const QZAtomBondSet&) { return true; });
}

uint32_t QZScreenCountQueryAromaticRings(const QZQMolBase& query, uint32_t size, int screenType) {
  uint32_t least = 0;
  auto counter = [size, screenType](const QZQMolBase& alternative) {
    return QZScreenCountQueryAromaticRings(alternative, size, screenType);
  };
  if (QZIsSMARTSScreenType(screenType) && LeastOverAlternatives(query, counter, least)) {
    return least;
  }
  return CountRingsWhere(QZScreenQueryAromaticRingsOfSize(query, size, screenType),
                         [](const QZAtomBondSet&) { return true; });
}

uint32_t QZScreenCountAromaticRingsWithElementExactly(const QZMolBase& mol, uint32_t size,
                                                      uint32_t element, uint32_t count,
                                                      int screenType) {
  return CountAromaticRingsOfSizeWhere(mol, size, screenType, [&](const QZAtomBondSet& ring) {
    return AtomsOfElement(ring, element) == count;
  });
}

// Only a ring all of whose atoms fix their element has a known number of atoms of one element:
// an open atom may be one more in the molecule, which then holds no ring with exactly that many.
uint32_t QZScreenCountQueryAromaticRingsWithElementExactly(const QZQMolBase& query, uint32_t size,
                                                           uint32_t element, uint32_t count,
                                                           int screenType) {
  return CountRingsWhere(QZScreenQueryAromaticRingsOfSize(query, size, screenType),
                         [&](const QZAtomBondSet& ring) {
                           return QueryAtomsOfElement(ring, element) == count &&
                                  CountRingAtoms(ring, [](const QZAtomBase& atom) {
                                    return QZScreenQueryFixedElement(atom) != 0;
                                  }) == ring.NumAtoms();
                         });
}

uint32_t QZScreenCountAromaticRingsWithElement(const QZMolBase& mol, uint32_t size,
                                               uint32_t element, uint32_t count, int screenType) {
  return CountAromaticRingsOfSizeWhere(mol, size, screenType, [&](const QZAtomBondSet& ring) {
    return AtomsOfElement(ring, element) >= count;
  });
}

uint32_t QZScreenCountQueryAromaticRingsWithElement(const QZQMolBase& query, uint32_t size,
                                                    uint32_t element, uint32_t count,
                                                    int screenType) {
  return CountRingsWhere(QZScreenQueryAromaticRingsOfSize(query, size, screenType),
                         [&](const QZAtomBondSet& ring) {
                           return QueryAtomsOfElement(ring, element) >= count;
                         });
}

uint32_t QZScreenCountCarbocycles(const QZMolBase& mol, uint32_t size) {
  return CountRingsOfSizeWhere(mol, size, [](const QZAtomBondSet& ring) {
    return AtomsOfElement(ring, 6) == ring.NumAtoms();
  });
}

uint32_t QZScreenCountQueryCarbocycles(const QZQMolBase& query, uint32_t size) {
  return CountRingsOfSizeWhere(query, size, [](const QZAtomBondSet& ring) {
    return QueryAtomsOfElement(ring, 6) == ring.NumAtoms();
  });
}

uint32_t QZScreenCountRingsWithCarbon(const QZMolBase& mol, uint32_t size, uint32_t count) {
  return CountRingsOfSizeWhere(mol, size, [count](const QZAtomBondSet& ring) {
    return AtomsOfElement(ring, 6) >= count;
  });
}

uint32_t QZScreenCountQueryRingsWithCarbon(const QZQMolBase& query, uint32_t size,
                                           uint32_t count) {
  return CountRingsOfSizeWhere(query, size, [count](const QZAtomBondSet& ring) {
    return QueryAtomsOfElement(ring, 6) >= count;
  });
}

uint32_t QZScreenCountRingsWithElement(const QZMolBase& mol, uint32_t size, uint32_t element,
                                       uint32_t count) {
  return CountRingsOfSizeWhere(mol, size, [&](const QZAtomBondSet& ring) {
    return AtomsOfElement(ring, element) >= count;
  });
}

uint32_t QZScreenCountQueryRingsWithElement(const QZQMolBase& query, uint32_t size,
                                            uint32_t element, uint32_t count) {
  uint32_t least = 0;
  auto counter = [&](const QZQMolBase& alternative) {
    return QZScreenCountQueryRingsWithElement(alternative, size, element, count);
  };
  if (LeastOverAlternatives(query, counter, least)) return least;
  auto fixesElement = [element](const QZAtomBase& atom) {
    return QZScreenQueryFixedElement(atom) == static_cast<int>(element);
  };
  const bool offRing = count == 1 && HasAtomFixingRingSizeOffRings(query, size, fixesElement);
  return (offRing ? 1 : 0) +
         CountRingsOfSizeWhere(query, size, [&](const QZAtomBondSet& ring) {
           return QueryAtomsOfElement(ring, element) >= count;
         });
}

uint32_t QZScreenCountRingsWithHetero(const QZMolBase& mol, uint32_t size, uint32_t count) {
  return CountRingsOfSizeWhere(mol, size, [count](const QZAtomBondSet& ring) {
    return CountRingAtoms(ring, QZIsHetero()) >= count;
  });
}

uint32_t QZScreenCountQueryRingsWithHetero(const QZQMolBase& query, uint32_t size,
                                           uint32_t count) {
  uint32_t least = 0;
  auto counter = [&](const QZQMolBase& alternative) {
    return QZScreenCountQueryRingsWithHetero(alternative, size, count);
  };
  if (LeastOverAlternatives(query, counter, least)) return least;
  const bool offRing = count == 1 && HasAtomFixingRingSizeOffRings(query, size, IsQueryHetero);
  return (offRing ? 1 : 0) +
         CountRingsOfSizeWhere(query, size, [count](const QZAtomBondSet& ring) {
           return CountRingAtoms(ring, IsQueryHetero) >= count;
         });
}

uint32_t QZScreenCountSaturatedRings(const QZMolBase& mol, uint32_t size) {
  return CountRingsOfSizeWhere(mol, size, AllSingle);
}

uint32_t QZScreenCountQuerySaturatedRings(const QZQMolBase& query, uint32_t size) {
  return CountRingsOfSizeWhere(query, size, QueryAllSingle);
}

uint32_t QZScreenCountSaturatedRingsWithElement(const QZMolBase& mol, uint32_t size,
                                                uint32_t element, uint32_t count) {
  return CountRingsOfSizeWhere(mol, size, [&](const QZAtomBondSet& ring) {
    return AllSingle(ring) && AtomsOfElement(ring, element) >= count;
  });
}

uint32_t QZScreenCountQuerySaturatedRingsWithElement(const QZQMolBase& query, uint32_t size,
                                                     uint32_t element, uint32_t count) {
  return CountRingsOfSizeWhere(query, size, [&](const QZAtomBondSet& ring) {
    return QueryAllSingle(ring) && QueryAtomsOfElement(ring, element) >= count;
  });
}

bool QZScreenAtomOnRingAtom(const QZMolBase& mol, const QZAtomBase& atom, uint32_t order,
                            uint32_t size, const QZBitVector& ringAtoms) {
  return OnRingAtom(mol, atom, size, ringAtoms,
                    [order](const QZBondBase& bond) { return bond.GetOrder() == order; });
}

bool QZScreenQueryAtomOnRingAtom(const QZQMolBase& query, const QZAtomBase& atom, uint32_t order,
                                 uint32_t size, const QZBitVector& ringAtoms) {
  return OnRingAtom(query, atom, size, ringAtoms, [order](const QZBondBase& bond) {
    return QZScreenQueryFixesOrder(bond, order);
  });
}

uint32_t QZScreenAtomOnRingAtomOrders(const QZMolBase& mol, const QZAtomBase& atom,
                                      const std::vector<const QZBitVector*>& masks) {
  uint32_t orders = 0;
  for (QZIterHandle<QZAtomBase> neighbour(atom.GetAtoms()); neighbour; ++neighbour) {
    if (!neighbour->IsInRing()) continue;
    const QZBondBase* bond = mol.GetBond(&atom, *neighbour);
    if (!bond || (bond->GetOrder() != 1 && bond->GetOrder() != 2)) continue;
    if (QZScreenCountRingBonds(**neighbour) < (bond->IsInRing() ? 3u : 2u)) continue;
    const uint32_t orderBit = uint32_t{1} << (bond->GetOrder() - 1);
    orders |= orderBit;
    for (size_t m = 0; m < masks.size(); ++m) {
      if (masks[m]->IsBitSet(neighbour->GetIdx())) orders |= orderBit << (2 * (m + 1));
    }
  }
  return orders;
}

uint32_t QZScreenCountElementSetOnRingAtom(const QZMolBase& mol, const QZSystem::QZBitVector& set,
                                           uint32_t order) {
  const QZSystem::QZBitVector anyRingAtom;
  uint32_t count = 0;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (QZScreenElementInSet(set, atom->GetAtomicNum()) &&
        QZScreenAtomOnRingAtom(mol, **atom, order, 0, anyRingAtom)) {
      ++count;
    }
  }
  return count;
}

// Recursive patterns answer for their element through the expression analysis only: the ring
// test reads this query's own graph.
uint32_t QZScreenCountQueryElementSetOnRingAtom(const QZQMolBase& query,
                                                const QZSystem::QZBitVector& set, uint32_t order) {
  const QZSystem::QZBitVector anyRingAtom;
  uint32_t count = 0;
  for (QZSystem::QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    if (QZExprDeterminesElementInSet(atom->GetExpr(), set, true).IsTrue() &&
        QZScreenQueryAtomOnRingAtom(query, **atom, order, 0, anyRingAtom)) {
      ++count;
    }
  }
  return count;
}

uint32_t QZScreenCountElementOnRingOfSize(const QZMolBase& mol, uint32_t element, uint32_t order,
                                          uint32_t size) {
  QZBitVector ringAtoms;
  if (size != 0 && !QZScreenHasRingOfSize(mol, size, ringAtoms)) return 0;
  return QZScreenCountElementOnMarkedRingAtoms(mol, element, order, size, ringAtoms);
}

uint32_t QZScreenCountQueryElementOnRingOfSize(const QZQMolBase& query, uint32_t element,
                                               uint32_t order, uint32_t size) {
  QZBitVector ringAtoms;
  if (size != 0 && !QZScreenHasRingOfSize(query, size, ringAtoms)) return 0;
  return QZScreenCountQueryElementOnMarkedRingAtoms(query, element, order, size, ringAtoms);
}

uint32_t QZScreenCountElementOnMarkedRingAtoms(const QZMolBase& mol, uint32_t element,
                                               uint32_t order, uint32_t size,
                                               const QZBitVector& ringAtoms) {
  return CountAtomsWhere(mol, [&](const QZAtomBase& atom) {
    return atom.GetAtomicNum() == element &&
           QZScreenAtomOnRingAtom(mol, atom, order, size, ringAtoms);
  });
}

uint32_t QZScreenCountQueryElementOnMarkedRingAtoms(const QZQMolBase& query, uint32_t element,
                                                    uint32_t order, uint32_t size,
                                                    const QZBitVector& ringAtoms) {
  return CountAtomsWhere(query, [&](const QZAtomBase& atom) {
    return QZScreenQueryFixedElement(atom) == static_cast<int>(element) &&
           QZScreenQueryAtomOnRingAtom(query, atom, order, size, ringAtoms);
  });
}

}  // namespace QZChem
