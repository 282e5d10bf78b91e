// The closing step of the creators' ring-size routines: element sequences run round the rings of
// one size, and the uncommon bit for rings of none of the size's common compositions.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENRINGPATHBITS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENRINGPATHBITS_H

#include <cstdint>  // for int32_t, uint32_t
#include <vector>   // for std::vector

#include "chem/search/screencreators/qzscreenpattern.h"  // for QZChem::QZScreenPatternList

namespace QZChem {

class QZScreenSide;
class QZSubSearchScreen;

// One (atomic number, bond order) pair per ring atom, in ring order; order 0 is any bond, and the
// last pair's bond closes the ring.
using QZScreenRingPath = std::vector<int>;

// Nothing when the structure has no ring of the size. Otherwise pathBits[k] when paths[k] runs
// round a ring of the size, then uncommonBit when the common list's unique matches add up to fewer
// than rings (the number of rings of the size the caller counted); on the query side no uncommon
// bit for a query with an atom of open element.
void QZScreenSetRingPathBits(QZSubSearchScreen& screen, const QZScreenSide& side, uint32_t size,
                             const std::vector<QZScreenRingPath>& paths,
                             const std::vector<int32_t>& pathBits, int32_t uncommonBit,
                             uint32_t rings, const QZScreenPatternList& common);

}  // namespace QZChem

#endif
