// Small questions and changes on one atom's angle slots that the ring placement, the template
// layout and the chain rules share: the free sector between the directions already set, and
// aiming an atom's free substituents away from one neighbour.
#ifndef QZ_CHEM_DEPICT_QZLAYOUTSLOTS_H
#define QZ_CHEM_DEPICT_QZLAYOUTSLOTS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZLayoutWork;

// A sector [lo, hi] of slot angles, hi possibly above 2*pi when it wraps around.
struct QZAngleSector {
  double lo;
  double hi;
};

// The sector of the atom's free directions. No slot set: [0, 2*pi]; one angle a: [a, a + 2*pi].
// With several, a preferred angle q >= 0 picks the sector between consecutive set angles that
// holds q (the wrap-around one when none does); q < 0 picks the widest sector, the wrap-around one
// winning ties.
QZAngleSector QZFindFreeSector(const QZLayoutWork& work, uint32_t atom, double preferred);

// The number of the atom's slots that hold an angle.
uint32_t QZCountSetSlots(const QZLayoutWork& work, uint32_t atom);

// For an atom of explicit degree 4 or more: its free substituents should point opposite nbr; one
// of degree exactly 4 becomes re-aimable by the clash removal.
void QZPointSubstituentAway(QZLayoutWork& work, uint32_t atom, uint32_t nbr);

}  // namespace QZChem

#endif
