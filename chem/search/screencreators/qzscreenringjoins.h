// Two rings joined the way a fused-ring or ring-framework pattern joins them, as a test that rules
// such a pattern out of a molecule without running its search: every match lays the pattern's two
// cycles over two rings of the molecule's ring lists, sharing the two atoms of the fused bond or
// no atom at all.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENRINGJOINS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENRINGJOINS_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/search/screencreators/qzscreenpattern.h"  // for QZChem::QZScreenPatternList

namespace QZChem {

class QZMolBase;
class QZSubSearchScreen;

enum class QZScreenRingJoin {
  SharedBond,  // the rings share exactly two atoms
  Disjoint,    // the rings share no atom
};

struct QZScreenRingPair {
  uint32_t firstSize;
  uint32_t secondSize;
  QZScreenRingJoin join;
  // Disjoint rings only: the atoms, none on either ring, of a chain from an atom of the first
  // ring to an atom of the second (0: a bond joins the two rings).
  uint32_t chainAtoms = 0;
};

// False only when the complete ring lists of an open screen memo of the molecule
// (QZScreenCompleteRingsOfSize) hold no ring of each size joined so; true when they do, when a
// list is not known complete, and when the pairs to compare or the chains to walk are too many
// to try.
bool QZScreenMayHoldRingPair(const QZMolBase& molecule, const QZScreenRingPair& pair);

// Runs the bit setter of each pattern whose ring pair (entry k of pairs for pattern k) the
// molecule may hold, in list order.
void QZScreenRunRingPairPatterns(const QZScreenPatternList& patterns,
                                 const std::vector<QZScreenRingPair>& pairs,
                                 QZSubSearchScreen& screen, const QZMolBase& molecule);

}  // namespace QZChem

#endif
