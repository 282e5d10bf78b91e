// Screen sizes and neighbourhood numbers that do not depend on one ring size: the largest ring
// system, atoms with several non-carbon atoms near them, a histogram of neighbourhood sizes, and
// the near-atom walk (the screen side's fragment counts of qzscreenside.h are defined in
// qzscreenfragmentcounters.cpp). The ring-system size and the histogram serve both sides as they
// stand (the query side on the query graph).
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENFRAGMENTCOUNTERS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENFRAGMENTCOUNTERS_H

#include <cstdint>   // for uint32_t
#include <optional>  // for std::optional
#include <vector>    // for std::vector

#include "chem/search/screenbase/qzscreenbits.h"          // for QZChem::QZScreenHistogram
#include "chem/search/screencreators/qzscreenindexmarks.h"  // for QZChem::QZScreenIndexMarks
#include "chem/search/screencreators/qzscreenpathgraph.h"   // for QZChem::QZScreenPathGraph
#include "foundation/qzfunctors.h"                          // for QZSystem::QZUnaryPredicate

namespace QZChem {

class QZAtomBase;
class QZMolBase;

using QZScreenAtomPredicate = QZSystem::QZUnaryPredicate<QZAtomBase>;

// Atoms of the largest ring system (ring atoms joined by ring bonds); 0 without rings.
uint32_t QZScreenLargestRingSystemSize(const QZMolBase& mol);

// How many of the counts reach k: with QZScreenSide::NonCarbonNearEachAtom(n), the atoms with at
// least k non-carbon atoms within n bonds, for callers that ask for several k at one n.
uint32_t QZScreenCountAtLeast(const std::vector<uint32_t>& counts, uint32_t k);
// Clears the histogram, then counts per atom the atoms within n bonds that pass the predicate and
// adds the atom to that count's entry. Returns the number of entries.
uint32_t QZScreenNearAtomHistogram(const QZMolBase& mol, QZScreenHistogram& histogram, uint32_t n,
                                   const QZScreenAtomPredicate& pred);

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
