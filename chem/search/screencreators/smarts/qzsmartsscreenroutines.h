// Where the SMARTS creator's rings of each size sit (the slot numbers of its table); the routines
// of qzscreenringsizebits.h run them on either side, the query side counting only what every
// molecule the query matches must have.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_SMARTS_QZSMARTSSCREENROUTINES_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_SMARTS_QZSMARTSSCREENROUTINES_H

#include "chem/search/screencreators/qzscreenringsizebits.h"  // for QZChem::QZScreenRingSizes

namespace QZChem {

// Slots 47 to 132: three to thirty atoms; 59 to 87 are the five-membered rings and 88 to 116 the
// six-membered ones, whose element sequences round the ring take any bonds.
const QZScreenRingSizes& QZSMARTSScreenRingSizes();

}  // namespace QZChem

#endif
