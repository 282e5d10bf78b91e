// The MDL creator's own feature routines over its feature slots (the slot numbers of its table):
// where its rings of each size sit, the substitution of ring systems, exocyclic atoms, the
// environments of hetero atoms and atoms near hetero atoms. The creator calls them with its slot
// table; each runs on either side, the query side counting only what every molecule the query
// matches must have.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_MDL_QZMDLSCREENROUTINES_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_MDL_QZMDLSCREENROUTINES_H

#include "chem/search/screencreators/qzscreenpattern.h"       // for QZChem::QZScreenPatternList
#include "chem/search/screencreators/qzscreenringsizebits.h"  // for QZChem::QZScreenRingSizes
#include "chem/search/screencreators/qzscreenslots.h"         // for QZChem::QZScreenSlotBits

namespace QZChem {

class QZScreenSide;
class QZSubSearchScreen;

// Slots 47 to 140: three to thirty atoms; 59 to 90 are the five-membered rings and 91 to 124 the
// six-membered ones.
const QZScreenRingSizes& QZMDLScreenRingSizes();

// Slots 141 to 204: ortho, meta and para pairs of branch atoms in the ring systems of five, six
// and seven atoms and what those atoms carry; then every pattern of the ring-substituent list.
void QZMDLScreenSetRingSubstitutionBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                                        const QZScreenSlotBits& slotBits,
                                        const QZScreenPatternList& substituents);

// Slots 205 to 229: carbon, nitrogen, oxygen and sulfur bonded by a single or a double bond to a
// ring atom from outside its ring, on any ring and on rings of five and six atoms.
void QZMDLScreenSetRingExoBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                               const QZScreenSlotBits& slotBits);

// Slots 230 to 244: triple bonds, positive and negative charges and the hydrogens of carbon atoms.
void QZMDLScreenSetBondChargeAndHydrogenBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                                             const QZScreenSlotBits& slotBits);

// Slots 245 to 344: nitrogen, oxygen, sulfur and phosphorus atoms by degree, hydrogens, bond
// orders and nearby ring atoms, in that element order.
void QZMDLScreenSetHeteroAtomBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                                  const QZScreenSlotBits& slotBits);

// Slots 345 to 366: atoms with at least two, three or four atoms other than carbon within one
// and within two bonds.
void QZMDLScreenSetHeteroNeighbourBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                                       const QZScreenSlotBits& slotBits);

}  // namespace QZChem

#endif
