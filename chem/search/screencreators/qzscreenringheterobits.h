// The hetero-atom and element bits of one ring size, shared by the creators' five- and six-ring
// routines: rings holding one, two or three hetero atoms, and rings holding nitrogen, two
// nitrogens, oxygen or sulfur.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENRINGHETEROBITS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENRINGHETEROBITS_H

#include <cstdint>  // for int32_t, uint32_t

namespace QZChem {

class QZScreenSide;
class QZSubSearchScreen;

// The bits a creator gives these features; QZScreenNoBit for one it does not have.
struct QZScreenRingHeteroBits {
  int32_t heteroRing;        // a ring with a hetero atom
  int32_t twoHeteroRings;    // two rings with a hetero atom each
  int32_t twoHeteroAtoms;    // a ring with two hetero atoms
  int32_t threeHeteroAtoms;  // a ring with three
  int32_t nitrogen;          // a ring with a nitrogen
  int32_t twoNitrogens;      // a ring with two
  int32_t oxygen;            // a ring with an oxygen
  int32_t sulfur;            // a ring with a sulfur
};

// Rings of the size as the side's hetero and element ring counts see them; no element is counted
// when no ring holds a hetero atom, nor two nitrogens when none holds one.
void QZScreenSetRingHeteroBits(QZSubSearchScreen& screen, const QZScreenSide& side, uint32_t size,
                               const QZScreenRingHeteroBits& bits);

}  // namespace QZChem

#endif
