// Rings for the 2D layout of ring systems that no template covers: finding the rings of a ring
// system, telling fused and spiro rings apart, and setting their angle slots as regular polygons
// (the smallest ring first, then the rings fused to it, then spiro rings in the free sector of
// their spiro atom).
#ifndef QZ_CHEM_DEPICT_QZLAYOUTRINGS_H
#define QZ_CHEM_DEPICT_QZLAYOUTRINGS_H

#include <cstdint>  // for int32_t, uint32_t

#include "chem/depict/qzlayoutringlist.h"  // for QZChem::QZLayoutRing, QZLayoutRingList

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZLayoutWork;

// The number of the atom's ring bonds.
uint32_t QZRingBondCount(const QZAtomBase& atom);
// The i for which atoms[i] and atoms[i + 1] (wrapping) are a and b in either order; -1 if none.
int32_t QZRingBondPosition(const QZLayoutRing& ring, const QZAtomBase* a, const QZAtomBase* b);

// Adds the smallest rings closed by the bond from b to e: a breadth-first search over ring bonds
// from b that never steps from b straight to e, level by level, until the queue runs empty or a
// level ends with a ring added and more than one closure counted. A ring is not added when the
// list holds a ring of equal or smaller size all of whose atoms lie in it.
void QZFindRingsThroughBond(QZAtomBase* b, QZAtomBase* e, QZLayoutRingList& rings);

// The first bond of a (as its position in a) whose ends both have 3 or 4 ring bonds, which is a
// bond of b too, and whose four-ring-bond ends are clean fusions; -1 if none.
int32_t QZFindFusionBond(const QZLayoutRing& a, const QZLayoutRing& b,
                         const QZLayoutRingList& rings);

// For a bond of a ring-system molecule: exactly two of the rings around the bond and its ends
// have the bond as an edge, and one pair of them is fused through it.
bool QZIsDoublyFusedBond(const QZBondBase& bond);

// Polygon slots for the rings of every ring system that no template placed (atom flag clear);
// sets the flags of the atoms it reaches.
void QZPlaceLayoutRings(QZLayoutWork& work);

}  // namespace QZChem

#endif
