// The SMARTS creator's own feature routines over its feature slots (the slot numbers of its
// table): rings of five and six atoms. The creator calls them with its slot table; each runs on
// either side, the query side counting only what every molecule the query matches must have.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_SMARTS_QZSMARTSSCREENROUTINES_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_SMARTS_QZSMARTSSCREENROUTINES_H

#include "chem/search/screencreators/qzscreenpattern.h"  // for QZChem::QZScreenPatternList
#include "chem/search/screencreators/qzscreenslots.h"    // for QZChem::QZScreenSlotBits

namespace QZChem {

class QZScreenSide;
class QZSubSearchScreen;

// Slots 59 to 87 (five atoms) and 88 to 116 (six): ring counts, hetero and element contents,
// aromatic, saturated and all-carbon rings, element sequences round the ring by any bonds and the
// uncommon bit against the size's common list.
void QZSMARTSScreenSetFiveRingBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                                   const QZScreenSlotBits& slotBits,
                                   const QZScreenPatternList& common);
void QZSMARTSScreenSetSixRingBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                                  const QZScreenSlotBits& slotBits,
                                  const QZScreenPatternList& common);

}  // namespace QZChem

#endif
