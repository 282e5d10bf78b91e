// Screen sizes and neighbourhood numbers that do not depend on one ring size: the largest ring
// system, atoms with several non-carbon atoms near them, a histogram of neighbourhood sizes, and
// the building blocks of the screen side's fragment counts (qzscreenside.h, defined in
// qzscreenfragmentcounters.cpp). The ring-system size and the histogram serve both sides as they
// stand (the query side on the query graph).
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENFRAGMENTCOUNTERS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENFRAGMENTCOUNTERS_H

#include <cstdint>   // for uint8_t, uint32_t
#include <optional>  // for std::optional
#include <vector>    // for std::vector

#include "chem/search/screenbase/qzscreenbits.h"          // for QZChem::QZScreenHistogram
#include "chem/search/screencreators/qzscreenindexmarks.h"  // for QZChem::QZScreenIndexMarks
#include "chem/search/screencreators/qzscreenpathgraph.h"   // for QZChem::QZScreenPathGraph
#include "foundation/qzbitvector.h"                         // for QZSystem::QZBitVector
#include "foundation/qzfunctors.h"                          // for QZSystem::QZUnaryPredicate

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;
class QZQAtomBase;
class QZQMolBase;
class QZScreenSide;

using QZScreenAtomPredicate = QZSystem::QZUnaryPredicate<QZAtomBase>;
using QZScreenBondPredicate = QZSystem::QZUnaryPredicate<QZBondBase>;

// Atoms of the largest ring system (ring atoms joined by ring bonds); 0 without rings.
uint32_t QZScreenLargestRingSystemSize(const QZMolBase& mol);
// The name the creators' ring-system slots know it by.
inline uint32_t QZScreenLargestComponentSize(const QZMolBase& mol) {
  return QZScreenLargestRingSystemSize(mol);
}

// Atoms with at least k non-carbon atoms within n bonds (explicit hydrogens count as non-carbon).
uint32_t QZScreenCountAtomsNearNonCarbon(const QZScreenSide& side, uint32_t k, uint32_t n);
// How many of the counts of QZScreenSide::NonCarbonNearEachAtom reach k, for callers that ask for
// several k at one n.
uint32_t QZScreenCountAtLeast(const std::vector<uint32_t>& counts, uint32_t k);
// Clears the histogram, then counts per atom the atoms within n bonds that pass the predicate and
// adds the atom to that count's entry. Returns the number of entries.
uint32_t QZScreenNearAtomHistogram(const QZMolBase& mol, QZScreenHistogram& histogram, uint32_t n,
                                   const QZScreenAtomPredicate& pred);

// Building blocks.
// The size of the largest fragment of atoms passing atomPred joined by bonds passing bondPred.
uint32_t QZScreenLargestFragment(const QZMolBase& mol, const QZScreenAtomPredicate& atomPred,
                                 const QZScreenBondPredicate& bondPred);
// Appends the atom's fragment (the atoms not yet flagged in visited, one flag per atom index) to
// fragment and flags them; returns the fragment list's size. Walks with an explicit stack.
uint32_t QZScreenCollectFragment(const QZAtomBase& atom, std::vector<const QZAtomBase*>& fragment,
                                 uint8_t* visited, uint32_t visitedSize,
                                 const QZScreenAtomPredicate& atomPred,
                                 const QZScreenBondPredicate& bondPred);
// The largest fragment of query atoms whose mask bit is set joined by query bonds whose mask bit is
// set (masks indexed by atom and bond index).
uint32_t QZScreenLargestQueryFragment(const QZQMolBase& query,
                                      const QZSystem::QZBitVector& atomMask,
                                      const QZSystem::QZBitVector& bondMask);
// The query atoms that fix carbon; returns the number of bits set.
uint32_t QZScreenQueryCarbonMask(const QZQMolBase& query, QZSystem::QZBitVector& atomMask);
// The query bonds that can only be single: the order fixed to 1, or a bond written without a
// symbol between two atoms both fixed as not aromatic. Returns the number of bits set.
uint32_t QZScreenQuerySingleBondMask(const QZQMolBase& query, QZSystem::QZBitVector& bondMask);
// Counts the atoms within n bonds of a centre, the centre left out, that pass a predicate; one
// walk serves every centre of the molecule it was made for, so that the per-atom counts of a
// molecule allocate their marks once.
class QZScreenNearAtomWalk {
 public:
  // The walks step through the molecule's flat graph: the open memo's, or one read now.
  explicit QZScreenNearAtomWalk(const QZMolBase& mol);
  QZScreenNearAtomWalk(const QZScreenNearAtomWalk&) = delete;
  QZScreenNearAtomWalk& operator=(const QZScreenNearAtomWalk&) = delete;
  // A centre that is no atom of the molecule counts nothing.
  uint32_t Count(const QZAtomBase& centre, uint32_t n, const QZScreenAtomPredicate& pred);

 private:
  std::optional<QZScreenPathGraph> local_;
  const QZScreenPathGraph* graph_;
  QZScreenIndexMarks reached_;  // by atom index
  std::vector<uint32_t> frontier_;
  std::vector<uint32_t> next_;
};

}  // namespace QZChem

#endif
