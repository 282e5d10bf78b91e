// Every counter walks the ring list of its size once and tests each ring; the query side reads
// the same rings off the query graph and takes from each atom and bond only what its expression
// fixes (an open element or order never counts).
#include "chem/search/screencreators/qzscreenringcounters.h"

#include <algorithm>  // for std::all_of, std::count_if, std::min
#include <cstdint>    // for UINT32_MAX
#include <optional>   // for std::optional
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
#include "chem/search/screencreators/qzscreenside.h"          // for QZChem::QZScreenSide
#include "foundation/qzbitvector.h"                           // for QZSystem::QZBitVector
#include "foundation/qziterhandle.h"                          // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZBitVector;
using QZSystem::QZIterHandle;

template <class Items, class Test>
uint32_t CountWhere(const Items& items, Test test) {
  return static_cast<uint32_t>(std::count_if(items.begin(), items.end(), test));
}

// The rings of the size that pass test, read in place from the list an open memo keeps (the list
// QZScreenRingsOfSize would copy) and from such a copy otherwise.
template <class RingTest>
uint32_t CountRingsOfSizeWhere(const QZMolBase& mol, uint32_t size, RingTest test) {
  if (const std::vector<QZAtomBondSet>* kept = QZScreenKeptRingsOfSize(mol, size)) {
    return CountWhere(*kept, test);
  }
  return CountWhere(QZScreenRingsOfSize(mol, size), test);
}

template <class AtomTest>
uint32_t CountRingAtoms(const QZAtomBondSet& ring, AtomTest test) {
  return CountWhere(ring.Atoms(), [&test](const QZAtomBase* atom) { return test(*atom); });
}

// On the query side a bond has the order its expression fixes.
bool RingBondHasOrder(const QZScreenSide& side, const QZBondBase& bond, uint32_t order) {
  return side.QueryOrNull() ? QZScreenQueryFixesOrder(bond, order) : bond.GetOrder() == order;
}

uint32_t AtomsOfElement(const QZScreenSide& side, const QZAtomBondSet& ring, uint32_t element) {
  return CountRingAtoms(ring, [&](const QZAtomBase& atom) {
    return QZScreenAtomHasElement(side, atom, element);
  });
}

bool AllSingle(const QZScreenSide& side, const QZAtomBondSet& ring) {
  return std::all_of(ring.Bonds().begin(), ring.Bonds().end(),
                     [&](const QZBondBase* bond) { return RingBondHasOrder(side, *bond, 1); });
}

// A fixed hydrogen is no hetero atom either: the molecule side counts neither carbon nor hydrogen.
bool IsQueryHetero(const QZAtomBase& atom) {
  static const QZBitVector hetero = QZHeteroElementSet();
  const int element = QZScreenQueryFixedElement(atom);
  if (element != 0) return element != QZAtomicNum::Hydrogen && element != QZAtomicNum::Carbon;
  return QZExprEvaluateAgainstQuery(QZScreenQueryAtomExpr(atom), hetero, false).IsTrue();
}

bool IsHetero(const QZScreenSide& side, const QZAtomBase& atom) {
  return side.QueryOrNull() ? IsQueryHetero(atom) : QZIsHetero()(atom);
}

// A one-atom query of recursive alternatives counts as the least of them, by the side's count with
// the arguments; nothing when the side is no such query.
template <class... Args>
std::optional<uint32_t> LeastOverAlternatives(const QZScreenSide& side,
                                              uint32_t (QZScreenSide::*count)(Args...) const,
                                              Args... arguments) {
  std::vector<const QZQMolBase*> alternatives;
  const QZQMolBase* query = side.QueryOrNull();
  if (!query || QZScreenCollectOrAlternatives(alternatives, *query) == 0) return std::nullopt;
  uint32_t least = UINT32_MAX;
  for (const QZQMolBase* alternative : alternatives) {
    least = std::min(least, (QZScreenSide::Query(*alternative).*count)(arguments...));
  }
  return least;
}

// A query atom off every query ring of the size whose expression fixes that ring size still lies
// on such a ring in any molecule the query matches, and that ring is none of the query's. Never on
// the molecule side.
template <class AtomTest>
bool HasAtomFixingRingSizeOffRings(const QZScreenSide& side, uint32_t size, AtomTest test) {
  const QZQMolBase* query = side.QueryOrNull();
  if (!query) return false;
  for (QZIterHandle<QZAtomBase> atom(query->GetAtoms()); atom; ++atom) {
    int fixedSize = 0;
    if (!QZExprDeterminesRingSize(QZScreenQueryAtomExpr(**atom), fixedSize).IsTrue() ||
        fixedSize != static_cast<int>(size)) {
      continue;
    }
    if (test(**atom) && !QZAtomIsInRingSize(*atom, size)) return true;
  }
  return false;
}

// The rings that QZScreenRingIsAromatic calls aromatic (molecule) or that
// QZScreenQueryAromaticRingsOfSize lists (query) that pass test.
template <class RingTest>
uint32_t CountAromaticRingsWhere(const QZScreenSide& side, uint32_t size, int screenType,
                                 RingTest test) {
  if (const QZQMolBase* query = side.QueryOrNull()) {
    return CountWhere(QZScreenQueryAromaticRingsOfSize(*query, size, screenType), test);
  }
  return CountRingsOfSizeWhere(side.Graph(), size, [&](const QZAtomBondSet& ring) {
    return QZScreenRingIsAromatic(ring, size, screenType) && test(ring);
  });
}

template <class AtomTest>
uint32_t CountAtomsWhere(const QZMolBase& mol, AtomTest test) {
  uint32_t count = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) count += test(**atom) ? 1 : 0;
  return count;
}

}  // namespace

bool QZScreenAtomHasElement(const QZScreenSide& side, const QZAtomBase& atom, uint32_t element) {
  if (side.QueryOrNull()) return QZScreenQueryFixedElement(atom) == static_cast<int>(element);
  return atom.GetAtomicNum() == element;
}

uint32_t QZScreenSide::Rings(uint32_t size) const {
  if (const auto least = LeastOverAlternatives(*this, &QZScreenSide::Rings, size)) return *least;
  if (QZScreenCountRingFlaggedAtoms(graph_) < size) return 0;
  return CountRingsOfSizeWhere(graph_, size, [](const QZAtomBondSet&) { return true; });
}

uint32_t QZScreenSide::AromaticRings(uint32_t size, int32_t screenType) const {
  if (QZIsSMARTSScreenType(screenType)) {
    if (const auto least =
            LeastOverAlternatives(*this, &QZScreenSide::AromaticRings, size, screenType)) {
      return *least;
    }
  }
  return CountAromaticRingsWhere(*this, size, screenType,
                                 [](const QZAtomBondSet&) { return true; });
}

// On the query side only a ring all of whose atoms fix their element has a known number of atoms
// of one element: an open atom may be one more in the molecule, which then holds no ring with
// exactly that many.
uint32_t QZScreenSide::AromaticRingsWithElementExactly(uint32_t size, uint32_t element,
                                                       uint32_t count, int32_t screenType) const {
  return CountAromaticRingsWhere(*this, size, screenType, [&](const QZAtomBondSet& ring) {
    return AtomsOfElement(*this, ring, element) == count &&
           (!query_ || CountRingAtoms(ring, [](const QZAtomBase& atom) {
                         return QZScreenQueryFixedElement(atom) != 0;
                       }) == ring.NumAtoms());
  });
}

uint32_t QZScreenSide::AromaticRingsWithElement(uint32_t size, uint32_t element, uint32_t count,
                                                int32_t screenType) const {
  return CountAromaticRingsWhere(*this, size, screenType, [&](const QZAtomBondSet& ring) {
    return AtomsOfElement(*this, ring, element) >= count;
  });
}

uint32_t QZScreenSide::Carbocycles(uint32_t size) const {
  return CountRingsOfSizeWhere(graph_, size, [this](const QZAtomBondSet& ring) {
    return AtomsOfElement(*this, ring, 6) == ring.NumAtoms();
  });
}

uint32_t QZScreenSide::RingsWithCarbon(uint32_t size, uint32_t count) const {
  return CountRingsOfSizeWhere(graph_, size, [this, count](const QZAtomBondSet& ring) {
    return AtomsOfElement(*this, ring, 6) >= count;
  });
}

uint32_t QZScreenSide::RingsWithElement(uint32_t size, uint32_t element, uint32_t count) const {
  if (const auto least =
          LeastOverAlternatives(*this, &QZScreenSide::RingsWithElement, size, element, count)) {
    return *least;
  }
  auto fixesElement = [this, element](const QZAtomBase& atom) {
    return QZScreenAtomHasElement(*this, atom, element);
  };
  const bool offRing = count == 1 && HasAtomFixingRingSizeOffRings(*this, size, fixesElement);
  return (offRing ? 1 : 0) + CountRingsOfSizeWhere(graph_, size, [&](const QZAtomBondSet& ring) {
           return AtomsOfElement(*this, ring, element) >= count;
         });
}

uint32_t QZScreenSide::RingsWithHetero(uint32_t size, uint32_t count) const {
  if (const auto least =
          LeastOverAlternatives(*this, &QZScreenSide::RingsWithHetero, size, count)) {
    return *least;
  }
  const bool offRing = count == 1 && HasAtomFixingRingSizeOffRings(*this, size, IsQueryHetero);
  auto isHetero = [this](const QZAtomBase& atom) { return IsHetero(*this, atom); };
  return (offRing ? 1 : 0) + CountRingsOfSizeWhere(graph_, size, [&](const QZAtomBondSet& ring) {
           return CountRingAtoms(ring, isHetero) >= count;
         });
}

uint32_t QZScreenSide::SaturatedRings(uint32_t size) const {
  return CountRingsOfSizeWhere(graph_, size, [this](const QZAtomBondSet& ring) {
    return AllSingle(*this, ring);
  });
}

uint32_t QZScreenSide::SaturatedRingsWithElement(uint32_t size, uint32_t element,
                                                 uint32_t count) const {
  return CountRingsOfSizeWhere(graph_, size, [&](const QZAtomBondSet& ring) {
    return AllSingle(*this, ring) && AtomsOfElement(*this, ring, element) >= count;
  });
}

uint32_t QZScreenAtomOnRingAtomOrders(const QZScreenSide& side, const QZAtomBase& atom,
                                      const std::vector<const QZBitVector*>& masks) {
  uint32_t orders = 0;
  for (QZIterHandle<QZAtomBase> neighbour(atom.GetAtoms()); neighbour; ++neighbour) {
    if (!neighbour->IsInRing()) continue;
    const QZBondBase* bond = side.Graph().GetBond(&atom, *neighbour);
    if (!bond) continue;
    const uint32_t order = RingBondHasOrder(side, *bond, 1)   ? 1
                           : RingBondHasOrder(side, *bond, 2) ? 2
                                                              : 0;
    if (order == 0 || QZScreenCountRingBonds(**neighbour) < (bond->IsInRing() ? 3u : 2u)) continue;
    const uint32_t orderBit = uint32_t{1} << (order - 1);
    orders |= orderBit;
    for (size_t m = 0; m < masks.size(); ++m) {
      if (masks[m]->IsBitSet(neighbour->GetIdx())) orders |= orderBit << (2 * (m + 1));
    }
  }
  return orders;
}

// On the query side an atom keeps its element in the set through its expression (recursive
// patterns answering for their element through the expression analysis only), and the ring test
// reads this query's own graph.
uint32_t QZScreenSide::ElementSetOnRingAtom(const QZBitVector& set, uint32_t order) const {
  if (order != 1 && order != 2) return 0;
  return CountAtomsWhere(graph_, [&](const QZAtomBase& atom) {
    const bool inSet =
        query_ ? QZExprDeterminesElementInSet(QZScreenQueryAtomExpr(atom), set, true).IsTrue()
               : QZScreenElementInSet(set, atom.GetAtomicNum());
    return inSet && ((QZScreenAtomOnRingAtomOrders(*this, atom, {}) >> (order - 1)) & 1u) != 0;
  });
}

uint32_t QZScreenSide::ElementOnRingOfSize(uint32_t element, uint32_t order, uint32_t size) const {
  QZBitVector ringAtoms;
  if ((order != 1 && order != 2) ||
      (size != 0 && !QZScreenHasRingOfSize(graph_, size, ringAtoms))) {
    return 0;
  }
  const std::vector<const QZBitVector*> masks =
      size == 0 ? std::vector<const QZBitVector*>{} : std::vector<const QZBitVector*>{&ringAtoms};
  const uint32_t bit = size == 0 ? order - 1 : order + 1;
  return CountAtomsWhere(graph_, [&](const QZAtomBase& atom) {
    return QZScreenAtomHasElement(*this, atom, element) &&
           ((QZScreenAtomOnRingAtomOrders(*this, atom, masks) >> bit) & 1u) != 0;
  });
}

}  // namespace QZChem
