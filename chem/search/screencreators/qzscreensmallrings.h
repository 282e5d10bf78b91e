// The three- and four-membered ring routine of the MDL and SMARTS creators, which give its
// features the same slots: rings of the size, rings with a hetero atom, the all-carbon ring and
// the rings with one oxygen or one nitrogen, and rings of none of the size's common compositions.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENSMALLRINGS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENSMALLRINGS_H

#include <cstdint>  // for int32_t, uint32_t

#include "chem/search/screencreators/qzscreenpattern.h"  // for QZChem::QZScreenPatternList

namespace QZChem {

class QZScreenSide;
class QZSubSearchScreen;

// The bits a creator gives the features of one ring size, in slot order.
struct QZScreenSmallRingBits {
  int32_t ring;
  int32_t heteroRing;     // a ring with at least one atom other than carbon and hydrogen
  int32_t carbonPath;     // C~C~C (C~C~C~C) round a ring
  int32_t oxygenPath;     // O~C~C (O~C~C~C)
  int32_t nitrogenPath;   // N~C~C (N~C~C~C)
  int32_t uncommon;       // some ring matches none of common
};

// size is 3 or 4 (another size has no paths to run round its rings); common holds the size's
// common compositions, only counted. On the query side the counts are the least over the
// alternatives of a one-atom query of recursive SMARTS, and a query with an atom of open element
// gets no uncommon bit.
void QZScreenSetSmallRingBits(QZSubSearchScreen& screen, const QZScreenSide& side, uint32_t size,
                              const QZScreenSmallRingBits& bits, const QZScreenPatternList& common);

}  // namespace QZChem

#endif
