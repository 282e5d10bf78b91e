// Remainder tests: bits saying that some matches of a feature's generic pattern are of none of its
// listed kinds (the common list, then the uncommon list too).
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENREMAINDER_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENREMAINDER_H

#include <cstdint>  // for uint32_t

#include "chem/search/screencreators/qzscreenpattern.h"  // for QZChem::QZScreenPatternList

namespace QZChem {

class QZScreenSide;

// With c matches of the generic pattern: the uncommon bit when the common list accounts for fewer
// than c, the rare bit when both lists together do. Nothing when c is 0. The query side counts
// the matches certain in every hit.
void QZScreenRemainderTest(QZSubSearchScreen& screen, const QZScreenSide& side,
                           const QZScreenPatternBase& generic, uint32_t uncommonBit,
                           const QZScreenPatternList& common, uint32_t rareBit,
                           const QZScreenPatternList& uncommon);
// The bit when the list's matches add up to less than a total the caller counted itself; nothing
// for a query with an atom of open element, whose listed kinds cannot be told apart.
void QZScreenTotalRemainderTest(QZSubSearchScreen& screen, const QZScreenSide& side, uint32_t bit,
                                uint32_t total, const QZScreenPatternList& list);

}  // namespace QZChem

#endif
